#pragma once

#include <QPointer>
#include <QScrollArea>

#include <functional>

class QFrame;
class QVBoxLayout;

namespace toolkit {

// A scrolling list whose rows the user puts in another order, knowing nothing of what the rows
// show. The screen gives a row count and a factory that makes the widget of a row; after each
// change of its data it calls setRowCount() again and every row is made anew (lists of tens of
// rows, such as a catalogue's categories; long lists belong in ListContainer).
//
// Moving: a row dragged with the mouse and dropped on another place, or, from the keyboard, the
// current row (Up and Down choose it) moved with Alt+Up and Alt+Down by one place, and with
// Alt+Home and Alt+End to the top and the end. Each move is reported once as moved(old, new):
// `new` counts in the list as it stood before the move, with the moved row still in it, so a
// row dropped just below its lower neighbour reports (old, old + 2) and a row dropped at the end
// reports (old, rowCount()). The list itself does not reorder anything: the screen changes its
// data and calls setRowCount().
//
// A click on a row (without a drag), Return, Enter or Space on the current row report
// activated(row). setReorderable(false) keeps the rows, the keyboard choice and the activation
// but moves nothing: a plain list of tappable rows.
//
// Screen readers find a list whose items are the rows, each named by its widget's accessible
// name (or the texts it shows), the current row selected and, while the list has the focus,
// focused; its press action activates the row. The current row carries the focus ring while the
// keyboard is in use.
class ReorderableList : public QScrollArea {
    Q_OBJECT
public:
    explicit ReorderableList(QWidget* parent = nullptr);

    void setRowFactory(std::function<QWidget*(int row)> factory) { m_factory = std::move(factory); }
    void setRowCount(int count);
    void setReorderable(bool reorderable) { m_reorderable = reorderable; }
    bool isReorderable() const { return m_reorderable; }
    int rowCount() const { return int(m_rows.size()); }
    QWidget* rowWidget(int row) const;
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // The gap (0 … rowCount()) a drop at `contentPos` of the rows' widget falls into.
    int gapAt(const QPoint& contentPos) const;

signals:
    void moved(int oldPosition, int newPosition);
    void activated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int rowAt(const QPoint& contentPos) const;
    int rowIndexOf(const QWidget* row) const;
    void move(int from, int to);
    void showDropMark(int gap);
    void updateFocusFrame();

    std::function<QWidget*(int)> m_factory;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_layout = nullptr;
    std::vector<QWidget*> m_rows;
    QFrame* m_dropMark = nullptr;
    QWidget* m_focusFrame = nullptr;
    int m_current = -1;
    int m_pressRow = -1;
    QPoint m_pressPos;
    bool m_dragging = false;
    bool m_reorderable = true;
};

}  // namespace toolkit
