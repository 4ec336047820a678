#include "widget/VelmoraLanguageMenu.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "toolkit/Theme.h"
#include "widget/VelmoraLanguageSelector.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSidePadding = 16;
constexpr int kLabelPx = 14;
constexpr int kMinWidth = 180;
// The list's own border, 1 logical pixel on each side.
constexpr int kBorder = 1;
const QColor kMenuText(0x1F, 0x1F, 0x1F);

QFont languageMenuFont(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(kLabelPx);
    f.setWeight(QFont::Normal);
    return f;
}

// One entry: its label, every entry drawn alike (the menu marks no language as the one in use).
// The entry the keys or the mouse are on is filled in the brand blue with white ink (about 9.6:1
// against the white rows, and the ink against the fill), so it is seen whatever else the row shows.
class LanguageMenuRowPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        const bool active = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, active ? toolkit::Theme::brand() : QColor(Qt::white));
        const Qt::LayoutDirection direction = option.direction;
        const QRect text = option.rect.adjusted(kSidePadding, 0, -kSidePadding, 0);
        p->setFont(languageMenuFont(option.font));
        p->setPen(active ? QColor(Qt::white) : kMenuText);
        p->drawText(text, int(QStyle::visualAlignment(direction, Qt::AlignLeading | Qt::AlignVCenter)) | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics fm(languageMenuFont(option.font));
        const int text = fm.horizontalAdvance(index.data(Qt::DisplayRole).toString());
        return {kSidePadding + text + kSidePadding, VelmoraLanguageMenu::rowHeight};
    }
};

}  // namespace

VelmoraLanguageMenu::VelmoraLanguageMenu(const QStringList& keys, const QString& currentKey, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), m_keys(keys)
{
    setObjectName(QStringLiteral("velmora-language-menu"));
    setAttribute(Qt::WA_WindowPropagation);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("VelmoraLanguageMenu{background:white;border:%1px solid #9E9E9E;}").arg(kBorder));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("velmora-language-list"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyle(toolkit::SlimScrollBarStyle::instance());
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->viewport()->setMouseTracking(true);
    m_list->setItemDelegate(new LanguageMenuRowPainter(m_list));
    // To a screen reader: a menu under the selector, named as the selector is (by the language in
    // use, in its own words), holding the list of languages; the entry of the keys or the mouse
    // is the selected one.
    toolkit::AccessibleRole menuRole;
    menuRole.role = QAccessible::PopupMenu;
    toolkit::setAccessibleRole(this, std::move(menuRole));
    setAccessibleName(VelmoraLanguageSelector::labelFor(currentKey));
    m_list->setAccessibleName(VelmoraLanguageSelector::labelFor(currentKey));
    for (const QString& key : keys) {
        auto* item = new QListWidgetItem(VelmoraLanguageSelector::labelFor(key), m_list);
        item->setData(Qt::UserRole, key);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // Each entry a list item of its own, the keyboard's entry the one focused node while the list
    // has the keys, and an entry scrolled out of the list not read as showing.
    toolkit::AccessibleItems entries = toolkit::listViewItems(m_list);
    entries.press = [this](int row) { chooseRow(row); };
    toolkit::setAccessibleItems(m_list, std::move(entries));
    layout->addWidget(m_list);
    setFocusProxy(m_list);
    // The mouse picks out the entry it is over, as the arrow keys do: one mark for both.
    connect(m_list, &QListWidget::entered, this, [this](const QModelIndex& index) { m_list->setCurrentIndex(index); });
    connect(m_list, &QListWidget::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    m_list->installEventFilter(this);
    // No entry is picked out when the menu opens, the one in use no more than another: the first
    // arrow key or the mouse picks one.
    m_list->setCurrentIndex(QModelIndex());
}

void VelmoraLanguageMenu::popup(const QRect& anchor, const QRect& area)
{
    const int widest = std::max(kMinWidth, m_list->sizeHintForColumn(0));
    // Room for the scroll bar, so that no label runs under it when the list scrolls.
    const int width = std::min(widest + toolkit::SlimScrollBarStyle::extent + 2 * kBorder, area.width());
    const int full = int(m_keys.size()) * rowHeight + 2 * kBorder;
    const int below = area.bottom() - anchor.bottom();
    const int above = anchor.top() - area.top();
    QRect r(0, 0, width, full);
    if (full <= below || below >= 3 * rowHeight || below >= above) {
        r.setHeight(std::min(full, std::max(below, 0)));
        r.moveTop(anchor.bottom() + 1);
    } else {
        r.setHeight(std::min(full, above));
        r.moveBottom(anchor.top() - 1);
    }
    if (r.height() < rowHeight + 2 * kBorder) {  // a window too low even for one entry: as much as it has
        r.setHeight(std::min(full, area.height()));
        r.moveBottom(area.bottom());
    }
    const int start = isRightToLeft() ? anchor.right() + 1 - width : anchor.left();
    r.moveLeft(std::clamp(start, area.left(), std::max(area.left(), area.right() + 1 - width)));
    setGeometry(r);
    show();
    m_list->setFocus(Qt::PopupFocusReason);
    if (QListWidgetItem* item = m_list->currentItem())
        m_list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

QString VelmoraLanguageMenu::activeKey() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QRect VelmoraLanguageMenu::entryRect(const QString& key) const
{
    const int row = int(m_keys.indexOf(key));
    if (row < 0)
        return {};
    const QRect inView = m_list->visualItemRect(m_list->item(row)).intersected(m_list->viewport()->rect());
    if (inView.isEmpty())
        return {};
    return QRect(m_list->viewport()->mapTo(this, inView.topLeft()), inView.size());
}

bool VelmoraLanguageMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
            chooseRow(m_list->currentRow());
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;  // the focus stays in the open list
        case Qt::Key_End:
        case Qt::Key_Up:
            // Before any entry is picked out these go to the last one (the list's own keys would
            // start at the first whatever the key).
            if (!m_list->currentIndex().isValid() && !m_keys.isEmpty()) {
                m_list->setCurrentRow(int(m_keys.size()) - 1);
                m_list->scrollToItem(m_list->currentItem());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void VelmoraLanguageMenu::chooseRow(int row)
{
    if (row < 0 || row >= m_keys.size())
        return;
    const QString key = m_keys.at(row);
    close();
    // Last: the choice may rebuild the page that holds the selector and this menu.
    emit chosen(key);
}
