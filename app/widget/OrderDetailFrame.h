#pragma once

#include "toolkit/Rx.h"

#include <QString>

#include <functional>

class QWidget;
namespace toolkit {
class PageFrame;
}

// The frame of an order detail screen: the title bar with `title` and the back control, over a
// centred spinner until `loaded` is true; then the body that `build` makes, once.
namespace OrderDetailFrame {

toolkit::PageFrame* create(QWidget* view, const QString& title, const RxBool* loaded, std::function<QWidget*()> build);

}  // namespace OrderDetailFrame
