#pragma once

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>

#include <vector>

namespace toolkit {

struct DropDownItem {
    QVariant value;
    QString label;
};

// A selection over a list of (value, label) items: the closed box shows the chosen label cut
// with an ellipsis, a drop-down arrow and an underline; a click, Space, Return, Enter or Alt+Down
// opens the list, the arrow keys change the choice. With no item chosen it shows its label in
// grey. The keyboard's box is rung once the user has moved the focus to it (a click thickens the
// underline instead); a refused box keeps its red underline and is rung while the keyboard is on
// it. The open list is read as the box's own, named by the box, each item where it shows, and
// the item the keys are on is drawn chosen from the moment the list opens; the row the keys move
// to (an arrow, PageDown) shows whole, with the focus ring's room from the list's edge.
// `changed` reports choices made by the user only, never a value set by code, so a view may
// set the controller's value without hearing it back.
class DropDown : public QComboBox {
    Q_OBJECT
public:
    explicit DropDown(QWidget* parent = nullptr);
    ~DropDown() override;

    void setItems(const std::vector<DropDownItem>& items);
    // Chooses the item with this value; a value that no item has leaves nothing chosen.
    void setValue(const QVariant& value);
    // The chosen item's value, or an invalid QVariant when nothing is chosen.
    QVariant value() const;
    QString label() const { return m_label; }
    // The field's label: accessible name and the grey text shown while nothing is chosen.
    void setLabel(const QString& label);
    void setArrowColor(const QColor& color);
    // Draws the underline (on by default).
    void setUnderlined(bool underlined);
    // A choice the form still needs: the underline turns red and `reason` becomes the box's
    // accessible description (a screen reader hears it when it changes and whenever it reaches
    // the box); an empty reason takes the mark away.
    void setRefusal(const QString& reason);
    QString refusal() const { return m_refused ? accessibleDescription() : QString(); }
    // How the closed box shows the chosen label (a screen that shortens it by its own rule);
    // the open list keeps the full labels.
    void setShownText(std::function<QString(const QString&)> shown);
    // The open list drops below the box (above it where the window has no room below), as a
    // menu does; a screen whose list opens over its box says so here, and the style places it.
    void setListOverBox(bool over) { m_listOverBox = over; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The open list lies inside the window that holds the box, never partly off it, and follows
    // the box while it is open (the window resized or moved, the page laid out anew).
    void showPopup() override;
    void hidePopup() override;

signals:
    void changed(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel scrolls the page under a closed drop-down; it never changes the choice.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_label;
    QColor m_arrowColor;
    bool m_underlined = true;
    bool m_listOverBox = false;
    bool m_refused = false;
    bool m_focusMovedHere = false;  // by the user, not handed over by a window opening
    std::function<QString(const QString&)> m_shown;
    // Where the open list lies from the box, as first placed; the box and its parents are watched
    // while it is open.
    QPoint m_popupOffset;
    int m_popupWidth = 0;
    int m_popupHeight = 0;
    QList<QPointer<QWidget>> m_followed;
    QList<QPointer<QWidget>> m_coveredForReaders;  // what the open list covers for a screen reader

    bool m_keysOnList = false;  // a key pressed in the open list is being handled

    void placePopup(QRect r, bool besideBox = false);
    void followBox(bool follow);
    void uncoverForReadersNow();
    void markCurrentItem();
    void showKeysRowWhole();
};

}  // namespace toolkit
