#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;
namespace toolkit {
class PageFrame;
}

// The frame and the scrolling list that the shop and area pickers share: a brand-blue title bar
// with a light title, and a list column with the pickers' margins.
namespace PickerPage {

toolkit::PageFrame* frame(const QString& title);
// A scroll area named `objectName`; `column` receives the layout to put the rows in.
QWidget* scrollingList(const QString& objectName, QVBoxLayout** column);

}  // namespace PickerPage
