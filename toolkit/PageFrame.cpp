#include "toolkit/PageFrame.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/Theme.h"
#include "toolkit/Translations.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace toolkit {

namespace {

constexpr int kBarHeight = 56;
constexpr int kShadowHeight = 4;
constexpr int kTitlePixelSize = 20;

// A one-line title. A long one (a report's name in German or Russian on a phone) first takes a
// smaller type, down to three quarters of the size the screen chose, and only then ends with an
// ellipsis.
class TitleLabel : public Label {
public:
    using Label::Label;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

    void setTitle(const QString& title)
    {
        setText(title);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        // A font the screen sets is the size to start from; the ones fit() sets are not.
        if (event->type() == QEvent::FontChange && !(font() == m_fitted)) {
            m_chosen = font();
            fit();
        }
    }

private:
    void fit()
    {
        const int room = contentsRect().width();
        if (room <= 0 || text().isEmpty())
            return;
        if (!m_chosen)
            m_chosen = font();
        QFont f = *m_chosen;
        for (int step = 0; step < 5 && QFontMetrics(f).horizontalAdvance(text()) > room; ++step) {
            f = *m_chosen;
            const double k = 1.0 - 0.05 * (step + 1);
            if (m_chosen->pixelSize() > 0)
                f.setPixelSize(qRound(m_chosen->pixelSize() * k));
            else
                f.setPointSizeF(m_chosen->pointSizeF() * k);
        }
        if (f == font())
            return;
        m_fitted = f;
        setFont(f);
    }

    std::optional<QFont> m_chosen;
    QFont m_fitted;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QRect box = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, box.width());
        p.drawText(box, int(QStyle::visualAlignment(layoutDirection(), alignment())), shown);
    }
};

// The shade under an elevated bar; lies over the top of the body and takes no clicks.
class BarShadow : public QWidget {
public:
    explicit BarShadow(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0, 0, 0, 50));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(rect(), g);
    }
};

}  // namespace

PageFrame::PageFrame(QWidget* parent)
    : QWidget(parent), m_background(Theme::brand()), m_foreground(Qt::white)
{
    // The page background of the app's light theme: a page is white whatever window holds it,
    // and a panel of its own (a light grey box) stands out from it.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("titleBar"));
    m_bar->setFixedHeight(kBarHeight);
    m_bar->setAutoFillBackground(true);
    m_barLayout = new QHBoxLayout(m_bar);
    m_barLayout->setContentsMargins(4, 0, 4, 0);
    m_barLayout->setSpacing(4);

    m_leadingBox = new QWidget(m_bar);
    m_leadingLayout = new QHBoxLayout(m_leadingBox);
    m_leadingLayout->setContentsMargins(0, 0, 0, 0);
    m_backButton = new IconButton(QIcon(), qtOwnText("QShortcut", "Back"), [this] { goBack(); }, m_leadingBox);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_menuButton = new IconButton(QIcon(), qtOwnText("QShortcut", "Menu"), [this] { openDrawer(); }, m_leadingBox);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_leadingLayout->addWidget(m_backButton);
    m_leadingLayout->addWidget(m_menuButton);

    m_titleBox = new QWidget(m_bar);
    m_titleLayout = new QHBoxLayout(m_titleBox);
    m_titleLayout->setContentsMargins(8, 0, 8, 0);
    m_titleLabel = new TitleLabel(m_titleBox);
    m_titleLabel->setObjectName(QStringLiteral("title"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(kTitlePixelSize);
    titleFont.setWeight(QFont::Medium);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_titleLayout->addWidget(m_titleLabel);

    m_actionsBox = new QWidget(m_bar);
    m_actionsLayout = new QHBoxLayout(m_actionsBox);
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_actionsLayout->setSpacing(0);

    m_barLayout->addWidget(m_leadingBox);
    m_barLayout->addWidget(m_titleBox, 1);
    m_barLayout->addWidget(m_actionsBox);

    m_layout->addWidget(m_bar);
    m_layout->addStretch(1);

    m_shadow = new BarShadow(this);
    // A shade and nothing more: a screen reader would meet it as an empty node under the bar.
    setDecorative(m_shadow);

    setBarColors(m_background, m_foreground);
    refreshTitlePlacement();
}

void PageFrame::setTitle(const QString& title)
{
    static_cast<TitleLabel*>(m_titleLabel)->setTitle(title);
    m_titleLabel->setAccessibleName(title);
    setAccessibleName(title);
    refreshTitlePlacement();
}

QString PageFrame::title() const
{
    return m_titleLabel->text();
}

void PageFrame::setTitleWidget(QWidget* widget)
{
    if (m_titleWidget && m_titleWidget != widget)
        m_titleWidget->deleteLater();
    m_titleWidget = widget;
    if (widget) {
        m_titleLayout->addWidget(widget, 1);
        // Shown with the bar, as an action is: a layout would show it only on the next pass of
        // the event loop, and until then the bar has neither title nor the widget's buttons.
        widget->show();
    }
    m_titleLabel->setVisible(!widget);
    orderTabStops();
}

void PageFrame::setTitleCentered(bool centered)
{
    m_centered = centered;
    refreshLeading();
}

void PageFrame::setBarColors(const QColor& background, const QColor& foreground)
{
    m_background = background;
    m_foreground = foreground;
    QPalette pal = m_bar->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, foreground);
    pal.setColor(QPalette::ButtonText, foreground);
    m_bar->setPalette(pal);
    // Set on the title itself: a style sheet on a page (its background) must not turn it black.
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(foreground.name(QColor::HexArgb)));
    refreshLeading();
}

void PageFrame::setBarElevated(bool elevated)
{
    m_shadow->setVisible(elevated);
}

void PageFrame::setLeading(Leading leading)
{
    m_leading = leading;
    refreshLeading();
}

void PageFrame::setLeadingWidget(QWidget* widget)
{
    if (m_leadingWidget && m_leadingWidget != widget)
        m_leadingWidget->deleteLater();
    m_leadingWidget = widget;
    if (widget)
        m_leadingLayout->addWidget(widget);
    refreshLeading();
    orderTabStops();
}

void PageFrame::setOnBack(std::function<void()> onBack)
{
    m_onBack = std::move(onBack);
}

IconButton* PageFrame::leadingButton() const
{
    if (!m_backButton->isHidden())
        return m_backButton;
    if (!m_menuButton->isHidden())
        return m_menuButton;
    return nullptr;
}

void PageFrame::addAction(QWidget* action)
{
    // As on a desktop tool bar, a click on a bar action leaves the focus in the field the user
    // is typing in (Tab still reaches the action).
    if (action->focusPolicy() & Qt::ClickFocus)
        action->setFocusPolicy(Qt::TabFocus);
    action->setParent(m_actionsBox);
    m_actionsLayout->addWidget(action);
    action->show();
    refreshTitlePlacement();
    orderTabStops();
}

void PageFrame::clearActions()
{
    while (QLayoutItem* item = m_actionsLayout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    refreshTitlePlacement();
}

void PageFrame::setBody(QWidget* body)
{
    if (m_body == body)
        return;
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->deleteLater();
    } else if (QLayoutItem* stretch = m_layout->takeAt(1)) {
        delete stretch;
    }
    m_body = body;
    if (body) {
        // A body that cannot grow (a lone progress indicator) stands in the middle of the room
        // below the bar: left to the layout, the room would be shared out around the bar too and
        // push it down the page.
        const QSizePolicy policy = body->sizePolicy();
        Qt::Alignment place;
        if (!(policy.horizontalPolicy() & QSizePolicy::GrowFlag))
            place |= Qt::AlignHCenter;
        if (!(policy.verticalPolicy() & QSizePolicy::GrowFlag))
            place |= Qt::AlignVCenter;
        m_layout->addWidget(body, 1, place);
        body->show();
    } else {
        m_layout->addStretch(1);
    }
    m_shadow->raise();
    orderTabStops();
}

void PageFrame::setDrawer(std::function<QWidget*()> drawerFactory)
{
    m_drawerFactory = std::move(drawerFactory);
    refreshLeading();
}

void PageFrame::openDrawer()
{
    if (!m_drawerFactory)
        return;
    PopupOptions options;
    options.placement = PopupOptions::Placement::Leading;
    Navigator::instance().showPopup(m_drawerFactory(), options);
}

void PageFrame::setBackVeto(std::function<bool()> busy)
{
    m_backVeto = std::move(busy);
}

bool PageFrame::runBack()
{
    if (m_backButton->isHidden()) {
        // A widget put into the bar that has a back control of its own (a title with its own
        // back arrow) answers Esc in its place.
        for (QWidget* w : m_bar->findChildren<QWidget*>()) {
            auto* action = dynamic_cast<BackAction*>(w);
            if (action && w->isVisibleTo(this))
                return action->runBack();
        }
        return false;
    }
    goBack();
    return true;
}

void PageFrame::goBack()
{
    if (m_backVeto && m_backVeto())
        return;
    if (m_onBack)
        m_onBack();
    else
        Navigator::instance().back();
}

void PageFrame::orderTabStops()
{
    // Tab goes as the eye does: the bar from its leading end, then the page below it, whatever
    // was put into the frame first.
    toolkit::orderTabStops({m_leadingBox, m_titleBox, m_actionsBox, m_body});
}

void PageFrame::refreshLeading()
{
    Leading shown = m_leading;
    if (shown == Leading::Automatic)
        shown = m_drawerFactory ? Leading::Menu : Leading::Back;
    if (m_leadingWidget)
        shown = Leading::None;
    m_backButton->setIcon(Icons::back(m_foreground, layoutDirection() == Qt::RightToLeft));
    m_menuButton->setIcon(Icons::menu(m_foreground));
    m_backButton->setVisible(shown == Leading::Back);
    m_menuButton->setVisible(shown == Leading::Menu);
    // A centred title needs the leading end even when it is empty, to balance the actions.
    m_leadingBox->setVisible(shown != Leading::None || m_leadingWidget || m_centered);
    refreshTitlePlacement();
}

void PageFrame::refreshTitlePlacement()
{
    m_titleLabel->setAlignment(Qt::AlignVCenter | (m_centered ? Qt::AlignHCenter : Qt::AlignLeft));
    // A centred title stands in the middle of the bar, not of the room between the two ends:
    // both ends take the width of the wider one.
    m_leadingBox->setMinimumWidth(0);
    m_actionsBox->setMinimumWidth(0);
    if (m_centered) {
        const int ends = std::max(m_leadingBox->isHidden() ? 0 : m_leadingBox->sizeHint().width(),
                                  m_actionsBox->sizeHint().width());
        m_leadingBox->setMinimumWidth(ends);
        m_actionsBox->setMinimumWidth(ends);
    }
    // The title keeps a small gap from the bar's edge when no leading button stands before it.
    const int lead = m_leadingBox->isHidden() ? 12 : 8;
    m_titleLayout->setContentsMargins(lead, 0, 8, 0);
    m_shadow->setGeometry(0, kBarHeight, width(), kShadowHeight);
}

void PageFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_shadow->setGeometry(0, kBarHeight, width(), kShadowHeight);
}

void PageFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        refreshLeading();
    QWidget::changeEvent(event);
}

}  // namespace toolkit
