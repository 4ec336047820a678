#pragma once

#include <QFrame>
#include <QStringList>

class QListWidget;

// The open list of the language selector. It keeps inside the window it opens in, whatever the
// screen around the window, and scrolls with the wheel and the keys (arrows, Page Up/Down,
// Home/End) where the 18 languages do not fit; the entry under the mouse or the arrow keys is
// filled in the brand colour, and no entry is marked as the language in use. A click, Return,
// Enter or Space chooses; Escape or a click outside closes it without a choice.
class VelmoraLanguageMenu : public QFrame {
    Q_OBJECT
public:
    static constexpr int rowHeight = 48;  // logical pixels

    // `keys` in the order shown, `currentKey` the language in use (the menu's name, as the
    // selector's). The keys start on no entry: the first arrow key goes to the first.
    VelmoraLanguageMenu(const QStringList& keys, const QString& currentKey, QWidget* parent);

    // Opens against `anchor`, both rectangles global: under it where the list fits there (its
    // start edge at the anchor's start edge), else where more of it shows; always inside `area`.
    void popup(const QRect& anchor, const QRect& area);

    QListWidget* list() const { return m_list; }
    QStringList keys() const { return m_keys; }
    // The entry the arrows or the mouse are on; empty before either moved.
    QString activeKey() const;
    // Where an entry is drawn, in the menu's own coordinates; empty while it is scrolled away.
    QRect entryRect(const QString& key) const;

signals:
    void chosen(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseRow(int row);

    QStringList m_keys;
    QListWidget* m_list = nullptr;
};
