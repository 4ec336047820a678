/*
 * Lays out a row as two stacked texts that take the spare width, then a trailing text and an
 * arrow. setTexts fills it and may be called again with other data, since it sets each text and
 * its visibility anew. The layout direction is read when the row is built and when a label is
 * aligned; a later change of direction is not followed here.
 */
#include "modules/queryDutyPage/widget/DutyRow.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Label.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/AppImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTransform>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

// The forward arrow picture is drawn white for the dark bars; on a white row it is tinted grey
// and, in a right-to-left layout, points the other way.
QPixmap forwardArrow(int edge, bool rtl)
{
    QPixmap pix = AppImage::pixmap(QStringLiteral("./images/3.0x/left_arrow_icon3x.png"), QSize(edge, edge), 2.0);
    QPainter p(&pix);
    // SourceIn takes the colour of the fill and the alpha of the picture, so the drawn pixels turn
    // grey and the transparent ones stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pix.rect(), QColor::fromRgba(0xFFBFBFBF));
    // The painter has to let go of the pixmap before it is transformed or returned.
    p.end();
    if (rtl)
        pix = pix.transformed(QTransform().rotate(180));
    return pix;
}

}  // namespace

DutyRow::DutyRow(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The style sheet selects by this name, which keeps the white ground and the bottom line off
    // the child labels.
    setObjectName(QStringLiteral("dutyRow"));
    setStyleSheet(QStringLiteral("#dutyRow{background:white;border-bottom:1px solid #F0F0F0;}"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(scaledWidth(16), scaledHeight(12), scaledWidth(12), scaledHeight(12));
    layout->setSpacing(scaledWidth(8));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(scaledHeight(4));
    m_title = new toolkit::Label(this);
    m_title->setFont(FontStyleConstant::fontStylew400_16());
    m_title->setStyleSheet(QStringLiteral("color:#291300;"));
    m_title->setWordWrap(true);
    m_subtitle = new toolkit::Label(this);
    m_subtitle->setFont(FontStyleConstant::fontStylew400_12());
    m_subtitle->setStyleSheet(QStringLiteral("color:#787878;"));
    m_subtitle->setWordWrap(true);
    alignToStart(m_title);
    alignToStart(m_subtitle);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    layout->addLayout(texts, 1);
    m_trailing = new toolkit::Label(this);
    m_trailing->setFont(FontStyleConstant::fontStylew400_14());
    m_trailing->setStyleSheet(QStringLiteral("color:#787878;"));
    layout->addWidget(m_trailing, 0, Qt::AlignVCenter);
    auto* arrow = new toolkit::Label(this);
    toolkit::setDecorative(arrow);  // the row is read as one, and opening it is its action
    arrow->setPixmap(forwardArrow(scaledWidth(14), layoutDirection() == Qt::RightToLeft));
    arrow->setFixedSize(scaledWidth(14), scaledWidth(14));
    layout->addWidget(arrow, 0, Qt::AlignVCenter);
}

void DutyRow::alignToStart(QLabel* label)
{
    const bool rtl = label->layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout. Without it,
    // the AlignRight chosen here for such a layout would be turned back to the left.
    label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void DutyRow::alignToEnd(QLabel* label)
{
    const bool rtl = label->layoutDirection() == Qt::RightToLeft;
    // The side opposite to alignToStart, absolute for the same reason: right normally, left in a
    // right-to-left layout.
    label->setAlignment((rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void DutyRow::setTexts(const QString& title, const QString& subtitle, const QString& trailing)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // A hidden label takes no room in the layout, so a title alone is not pushed up by an empty
    // line; a later non-empty text shows the label again.
    m_subtitle->setVisible(!subtitle.isEmpty());
    m_trailing->setText(trailing);
    m_trailing->setVisible(!trailing.isEmpty());
    setAccessibleName(toolkit::spokenJoin({title, subtitle, trailing}));
}

QString DutyRow::title() const
{
    return m_title->text();
}

QString DutyRow::subtitle() const
{
    return m_subtitle->text();
}

QString DutyRow::trailing() const
{
    return m_trailing->text();
}
