#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

class EditGoodsPageController;
class QStackedWidget;

// The goods editor's screen. Portrait: an app bar with the title and the save action over the
// full-width form; landscape: a top bar of its own over a centred form. Every way back asks in
// the leave dialog first.
class EditGoodsPageView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit EditGoodsPageView(QWidget* parent = nullptr);

    bool runBack() override;
    // The leave dialog: "继续编辑" keeps the editor, "放弃变更" closes it; a tap outside keeps it.
    void askLeave();

private:
    QWidget* body(bool landscape);
    QWidget* topBar(QWidget* parent);
    QWidget* saveButton(const QString& key, QWidget* parent);

    EditGoodsPageController* c = nullptr;
};
