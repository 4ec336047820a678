#pragma once

#include <QWidget>

class EditCategoryPageController;

// The category editor: name, the 8-colour palette and, for an existing category, the delete
// button. It follows the window's orientation at each build.
class EditCategoryPageView : public QWidget {
    Q_OBJECT
public:
    explicit EditCategoryPageView(QWidget* parent = nullptr);

private:
    QWidget* form(int width);

    EditCategoryPageController* c = nullptr;
};
