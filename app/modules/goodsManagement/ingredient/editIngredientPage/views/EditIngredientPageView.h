#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

class EditIngredientPageController;
class QVBoxLayout;

// The modifier group editor: the "available for sale" switch, the group name, one row per option
// (name, price, delete icon; the add icon under the last) and, for an existing group, the delete
// button. It follows the window's orientation at each build.
class EditIngredientPageView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit EditIngredientPageView(QWidget* parent = nullptr);
    // Esc: closes the editor unless the form holds unsaved entries.
    bool runBack() override;

private:
    QWidget* form(int width);
    // Builds the option rows again from the controller's options.
    void createBuildList();
    QWidget* itemWidget(int row, bool last);

    EditIngredientPageController* c = nullptr;
    QWidget* m_options = nullptr;
    QVBoxLayout* m_optionsLayout = nullptr;
};
