#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

class EditCategoryPageController;

// The category editor: name, the 8-colour palette and, for an existing category, the delete
// button. It follows the window's orientation at each build.
class EditCategoryPageView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit EditCategoryPageView(QWidget* parent = nullptr);
    // Esc: closes the editor unless the form holds unsaved entries.
    bool runBack() override;

private:
    QWidget* form(int width);

    EditCategoryPageController* c = nullptr;
};
