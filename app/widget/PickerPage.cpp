/*
 * Builds a title-bar frame and a scroll area with an empty column, both without a parent, so the
 * caller has to place them in one or delete them.
 */
#include "widget/PickerPage.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "toolkit/FocusTools.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace PickerPage {

toolkit::PageFrame* frame(const QString& title)
{
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(title);
    frame->setBarColors(AppColorConstant::brandBlue, QColor::fromRgba(0xFFF5F4F1));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    return frame;
}

QWidget* scrollingList(const QString& objectName, QVBoxLayout** column)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the viewport's width, so rows fit without the sideways bar.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    const int side = toolkit::scaledWidth(16);
    col->setContentsMargins(side, toolkit::scaledWidth(8), side, toolkit::scaledWidth(8));
    col->setSpacing(0);
    // The layout is already on the inner widget, as QScrollArea requires; from here the scroll
    // area owns both.
    scroll->setWidget(list);
    toolkit::scrollToControls(scroll);
    *column = col;
    return scroll;
}

}  // namespace PickerPage
