#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRect>

class QWidget;

namespace toolkit {

// The part of `area` (in `widget`'s coordinates) that is in sight, in screen coordinates: cut by
// the widget and by every widget it lies in up to its window, the view of each scroll area it
// is scrolled in among them. Empty when none of it is in sight.
QRect shownPartOf(const QWidget* widget, const QRect& area);

// A widget's node that tells a screen reader where the widget is seen. Qt places a widget where
// it lies, visible, even when a scroll area has moved it wholly out of its view: a reader would
// stop on it as on screen and point past the view. Here its place is the part in sight, and a
// widget scrolled wholly out of sight reports itself invisible and off screen (not showing)
// until it is scrolled back. The base of every node the toolkit and the screens make for a
// widget.
class ClippedWidgetNode : public QAccessibleWidget {
public:
    explicit ClippedWidgetNode(QWidget* widget, QAccessible::Role role = QAccessible::Client);

    QRect rect() const override;
    QAccessible::State state() const override;

private:
    // Whether the widget shows on its window but a scroll area (or another widget it lies in)
    // keeps all of it out of sight.
    bool scrolledOutOfSight() const;
};

}  // namespace toolkit
