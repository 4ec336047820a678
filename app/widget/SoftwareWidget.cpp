/*
 * Builds the contact page lazily: the constructor only installs an empty layout, and the first
 * resize event supplies the shape from which the content is made. A later resize rebuilds the
 * content just when the shape crosses between portrait and landscape, and otherwise leaves the
 * widgets in place. Navigator shows the page and takes it down again through the frame's back
 * handler.
 */
#include "widget/SoftwareWidget.h"

#include "VelmoraBuildConfig.h"
#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The row comes back without a parent; the layout it is added to gives it one.
QWidget* phoneRow(const QString& label, const char* number)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("contactRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(toolkit::scaledWidth(16), toolkit::scaledWidth(14), toolkit::scaledWidth(16), toolkit::scaledWidth(14));
    auto* name = new toolkit::Label(label);
    name->setFont(FontStyleConstant::fontStylew400_16());
    auto* value = new toolkit::Label(QString::fromUtf8(number));
    value->setObjectName(QStringLiteral("contactNumber"));
    value->setFont(FontStyleConstant::fontStylew400_16());
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(name);
    h->addStretch();
    h->addWidget(value);
    return row;
}

}  // namespace

SoftwareWidget::SoftwareWidget(QWidget* parent) : QWidget(parent)
{
    // Position 0 is empty so that the default index of 3 selects the contact title. A rebuild
    // reuses these translations.
    titles = {QString(), tr_(QStringLiteral("隐私政策")), tr_(QStringLiteral("用户协议")), tr_(QStringLiteral("联系我们"))};
    // A plain QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("SoftwareWidget { background: white; }"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void SoftwareWidget::push()
{
    toolkit::PopupOptions options;
    options.barrierColor = Qt::transparent;
    toolkit::Navigator::instance().showPopup(new SoftwareWidget, options);
}

void SoftwareWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool portrait = event->size().width() <= event->size().height();
    // m_portrait starts out true, so m_built is what makes a first portrait size build the page. A
    // square counts as portrait: 800 by 800 gives the portrait content, 1200 by 800 the landscape
    // one.
    if (!m_built || portrait != m_portrait) {
        m_portrait = portrait;
        rebuild();
    }
}

void SoftwareWidget::rebuild()
{
    m_built = true;
    // Deleting a layout item does not delete its widget, so both go; takeAt returns null once the
    // layout is empty, which ends the loop.
    while (QLayoutItem* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(titles.value(index));
    frame->setLeading(toolkit::PageFrame::Leading::Back);
    frame->setOnBack([this] { toolkit::Navigator::instance().closePopup(this); });
    layout()->addWidget(frame);

    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const QString serviceLabel = tr_(QStringLiteral("客服电话"));
    if (m_portrait) {
        frame->setTitleCentered(true);
        col->addWidget(phoneRow(serviceLabel, VelmoraBuildConfig::servicePhone));
    } else {
        frame->setBarColors(QColor::fromRgba(0xFF39AF73), Qt::white);
        auto* centre = new QWidget;
        centre->setFixedWidth(toolkit::scaledWidth(597));
        auto* list = new QVBoxLayout(centre);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        auto* title = new toolkit::Label(titles.value(index));
        title->setAlignment(Qt::AlignCenter);
        title->setFont(FontStyleConstant::fontStylew500_18());
        title->setContentsMargins(0, toolkit::scaledWidth(16), 0, toolkit::scaledWidth(16));
        list->addWidget(title);
        auto* line = new QFrame;
        toolkit::setDecorative(line);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: #E5E5E5;"));
        list->addWidget(line);
        list->addWidget(phoneRow(serviceLabel, VelmoraBuildConfig::servicePhone));
        list->addWidget(phoneRow(tr_(QStringLiteral("未成年交易专线")), VelmoraBuildConfig::minorHotline));
        // Equal stretches keep the fixed-width column in the middle.
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(centre);
        h->addStretch();
        col->addLayout(h);
    }
    col->addStretch();
    frame->setBody(body);
}
