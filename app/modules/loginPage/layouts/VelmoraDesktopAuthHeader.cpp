/*
 * Places a back button, a title and a language selector by hand in a strip of fixed height,
 * without a layout object. The constructor creates only the parts that are called for, and
 * relayout() skips the missing ones; it runs at the end of construction and again on each resize.
 * The full title is kept apart from the label, which holds only a shortened form.
 */
#include "modules/loginPage/layouts/VelmoraDesktopAuthHeader.h"

#include "platform/VelmoraFormFactor.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/Translations.h"
#include "widget/VelmoraLanguageSelector.h"

#include <QApplication>
#include <QLabel>

namespace {
constexpr int kHeight = 48;
constexpr int kSide = 8;
constexpr int kTop = 12;
constexpr int kBottom = 4;
constexpr int kTitleClear = 112;
}  // namespace

VelmoraDesktopAuthHeader::VelmoraDesktopAuthHeader(const QColor& color, std::function<void()> onBack, const std::optional<QString>& title,
                                                   bool showBack, const QString& backKey, QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (showBack) {
        const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
        m_back = new toolkit::IconButton(toolkit::Icons::back(color, rtl), toolkit::qtOwnText("QShortcut", "Back"), std::move(onBack), this);
        m_back->setObjectName(backKey);
    }
    if (title) {
        m_fullTitle = *title;
        m_title = new toolkit::Label(*title, this);
        QFont f = m_title->font();
        f.setPixelSize(22);
        f.setWeight(QFont::DemiBold);
        m_title->setFont(f);
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setWordWrap(true);
        QPalette pal = m_title->palette();
        pal.setColor(QPalette::WindowText, color);
        m_title->setPalette(pal);
    }
    // The only place where the display language can be changed.
    if (VelmoraFormFactor::useAuthSplitLayout())
        m_selector = new VelmoraLanguageSelector(color, this);
    relayout();
}

void VelmoraDesktopAuthHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void VelmoraDesktopAuthHeader::relayout()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Of the 48, 12 above and 4 below leave a band of 32 in which each control is centred: one 24
    // high sits at 12 + 4 = 16.
    const int innerHeight = height() - kTop - kBottom;
    if (m_back) {
        const QSize s = m_back->sizeHint();
        const int x = rtl ? width() - kSide - s.width() : kSide;
        m_back->setGeometry(x, kTop + (innerHeight - s.height()) / 2, s.width(), s.height());
    }
    if (m_selector) {
        const QSize s = m_selector->sizeHint();
        const int x = rtl ? kSide : width() - kSide - s.width();
        m_selector->setGeometry(x, kTop + (innerHeight - s.height()) / 2, s.width(), s.height());
    }
    if (m_title) {
        // A header 700 wide leaves 700 - 16 - 224 = 460 for the title; at 240 or less the width is
        // 0 rather than negative.
        const int w = qMax(0, width() - 2 * kSide - 2 * kTitleClear);
        // The cut starts from m_fullTitle at each pass, not from the label's text, so a title
        // shortened in a narrow window gets its words back when the header widens.
        const QFontMetrics fm(m_title->font());
        // At most two lines: the text is cut to what two lines of the column hold.
        m_title->setText(fm.elidedText(m_fullTitle, Qt::ElideRight, w * 2 - fm.averageCharWidth()));
        m_title->setGeometry(kSide + kTitleClear, kTop, w, innerHeight);
    }
}
