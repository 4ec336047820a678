#include "widget/statistics/SalePeriodSelector.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/CalendarPage.h"
#include "widget/RadioRow.h"
#include "widget/statistics/StatisticsRangeHost.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>

using toolkit::scaledHeight;
using toolkit::scaledFontSize;
using toolkit::scaledWidth;

namespace {

QIcon arrowIcon(bool pointsBack)
{
    QPixmap pix = AppImage::pixmap(QStringLiteral("./images/3.0x/left_arrow_icon3x.png"), QSize(scaledWidth(14), scaledWidth(14)), 2.0);
    // The picture points forward (to the right); the previous arrow is it turned half a turn.
    // The buttons mirror both in a right-to-left layout.
    if (pointsBack)
        pix = pix.transformed(QTransform().rotate(180));
    return QIcon(pix);
}

// Dates and hyphens have no direction of their own: in a right-to-left screen they are isolated
// as left-to-right text so that "12-07 - 12-13" does not read backwards.
QString isolated(const QString& text, const QWidget* widget)
{
    if (widget->layoutDirection() != Qt::RightToLeft || text.isEmpty())
        return text;
    return QChar(0x2066) + text + QChar(0x2069);
}

// The mark of the current custom period: a filled circle over the radio of its row, on whichever
// side the layout puts the radio, kept there when the row is resized.
class RadioMark : public toolkit::Label {
public:
    static int edge() { return scaledWidth(18); }

    explicit RadioMark(RadioRow* radio) : toolkit::Label(radio), m_radio(radio)
    {
        setPixmap(AppImage::pixmap(QStringLiteral("./images/3.0x/select_circle_icon3x.png"), QSize(edge(), edge()), 2.0));
        setFixedSize(edge(), edge());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        toolkit::setDecorative(this);  // the radio reads as chosen
        radio->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_radio
            && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::Show))
            place();
        return QLabel::eventFilter(watched, event);
    }

private:
    void place()
    {
        move(m_radio->indicatorRect().center() - QPoint(width() / 2, height() / 2));
    }

    RadioRow* m_radio;
};

QLabel* rangeLabelWidget(Rx<QString>* text, QWidget* owner)
{
    auto* label = new toolkit::Label(owner);
    label->setFont(FontStyleConstant::font(500, scaledFontSize(16)));
    label->setStyleSheet(QStringLiteral("color:white;"));
    label->setAlignment(Qt::AlignCenter);
    toolkit::observe(label, {text}, [label, text] {
        label->setText(isolated(SalePeriodSelector::shownText(text->value()), label));
        label->setAccessibleName(SalePeriodSelector::shownText(text->value()));
    });
    return label;
}

// The period on the band: flat white text whose focus is the one ring of the screens, shown
// while the keyboard is in use and drawn to stand out from the dark band.
class PeriodButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The style's own focus frame would show after a click too: the ring stands for it.
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        p.drawControl(QStyle::CE_PushButton, option);
        if (toolkit::FocusRing::shows(this))
            toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
    }
};

// The calendar's title row: its back arrow also answers Esc.
class CalendarTitleRow : public QWidget, public toolkit::BackAction {
public:
    explicit CalendarTitleRow(std::function<void()> back) : m_back(std::move(back)) {}
    bool runBack() override
    {
        m_back();
        return true;
    }

private:
    std::function<void()> m_back;
};

// The dialog's card keeps clicks on its padding from reaching the barrier behind it, which
// would close it. It opens with the keyboard on the period in force, so that the arrows start
// from where the user is; the rows are one group for the keys (`RadioRow::groupForKeys`), whose
// arrows go from row to row without choosing, as a choice closes the dialog and reloads.
class RangeDialogCard : public QFrame {
public:
    void addRow(RadioRow* row, bool opensHere)
    {
        m_rows.push_back(row);
        if (opensHere)
            m_opening = row;
    }

    void groupRowsForKeys() { RadioRow::groupForKeys(m_rows); }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

    void showEvent(QShowEvent* event) override
    {
        QFrame::showEvent(event);
        // The window takes this as the control the dialog asked for when it hands it the keys.
        QWidget* opening = m_opening ? m_opening.data() : (m_rows.isEmpty() ? nullptr : m_rows.first());
        if (m_focusPlaced || !opening)
            return;
        m_focusPlaced = true;
        opening->setFocus(Qt::OtherFocusReason);
    }

private:
    QList<RadioRow*> m_rows;
    QPointer<RadioRow> m_opening;
    bool m_focusPlaced = false;
};

}  // namespace

SalePeriodHost SalePeriodHost::forOverview(StatisticsRangeHost* range, std::function<void(int)> pageChange)
{
    SalePeriodHost host;
    host.range = range;
    host.stripText = &range->rangeText();
    host.pageChange = std::move(pageChange);
    host.step = [range](const QString& direction) { range->leftOrRightTimeSelect(direction); };
    return host;
}

QString SalePeriodSelector::shownText(const QString& selectDate)
{
    return StatisticsRange::stripText(selectDate);
}

void SalePeriodSelector::reload()
{
    if (m_host.cancelOwn)
        m_host.cancelOwn();
    m_host.range->reloadOverview();
    if (m_host.reloadOwn)
        m_host.reloadOwn();
}

void SalePeriodSelector::previous()
{
    m_host.step(QStringLiteral("left"));
    reload();
}

void SalePeriodSelector::next()
{
    if (!m_host.range->statisticsRange().canStepForward())
        return;
    m_host.step(QStringLiteral("right"));
    reload();
}

void SalePeriodSelector::choose(const QString& key)
{
    StatisticsRangeHost* host = m_host.range;
    StatisticsRange& range = host->statisticsRange();
    range.previousRangeLabel = range.rangeLabel;
    range.rangeLabel = key;
    auto writeText = [this, host, key] {
        host->selectRangeFun(key);
        if (m_host.stripText && m_host.stripText != &host->rangeText())
            *m_host.stripText = host->rangeText()();
    };
    if (key == StatisticsRange::custom) {
        writeText();
        m_host.pageChange(1);
        return;
    }
    if (m_host.clearRows)
        m_host.clearRows();
    host->getTime();
    writeText();
    reload();
}

void SalePeriodSelector::calendarBack()
{
    StatisticsRangeHost* host = m_host.range;
    host->statisticsRange().restoreSaved();
    host->rangeText() = host->statisticsRange().appliedText();
    if (m_host.stripText && m_host.stripText != &host->rangeText())
        *m_host.stripText = host->rangeText()();
    m_host.pageChange(0);
    refocusPeriod();
}

void SalePeriodSelector::calendarApply()
{
    if (m_host.clearRows)
        m_host.clearRows();
    m_host.range->getTime();
    reload();
    m_host.pageChange(0);
    refocusPeriod();
}

void SalePeriodSelector::refocusPeriod()
{
    // The band is back in view with page 0; the calendar's title row, which had the keyboard,
    // goes only later and would otherwise hand it to the first control of the title bar.
    if (m_periodButton && m_periodButton->isVisible())
        m_periodButton->setFocus(Qt::OtherFocusReason);
}

QString SalePeriodSelector::spokenPeriod() const
{
    const QString dates = m_host.stripText ? shownText(m_host.stripText->value()) : QString();
    const StatisticsRange& range = m_host.range->statisticsRange();
    const QString key = range.rangeLabel;
    // A preset stepped by the arrows is no longer "today" or "this week": it is then a period the
    // dialog chooses, named as such.
    const bool asOfToday = key == StatisticsRange::custom || shownText(range.selectRangeFun(key)) == dates;
    const QString caption = tr_(asOfToday ? key : QStringLiteral("选择日期时间范围"));
    return toolkit::spokenJoin({caption, dates});
}

QWidget* SalePeriodSelector::saleTitle()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(scaledWidth(12), 0, scaledWidth(12), 0);
    // Previous points to the start edge and next to the end edge in either direction, also after
    // the language changes the direction of a band already shown.
    auto* prev = new toolkit::IconButton(arrowIcon(true), tr_(QStringLiteral("上一时段")), [this] { previous(); }, row);
    prev->setIconEdge(scaledWidth(14));
    prev->setMirroredRightToLeft(true);
    prev->setObjectName(QStringLiteral("previousPeriod"));
    auto* text = new PeriodButton(row);
    text->setObjectName(QStringLiteral("periodText"));
    text->setFlat(true);
    text->setCursor(Qt::PointingHandCursor);
    text->setFont(FontStyleConstant::font(500, scaledFontSize(16)));
    text->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;background:transparent;padding:4px 8px;}"));
    Rx<QString>* source = m_host.stripText;
    m_periodButton = text;
    toolkit::observe(text, {source}, [this, text, source] {
        text->setText(isolated(shownText(source->value()), text));
        text->setAccessibleName(spokenPeriod());
    });
    toolkit::clickOnReturn(text);
    QObject::connect(text, &QPushButton::clicked, row, [this] { dateSelect(); });
    // Made after the period it stands after: Tab and a screen reader go along the band as it is
    // seen, back, the period, forward.
    auto* nextButton = new toolkit::IconButton(arrowIcon(false), tr_(QStringLiteral("下一时段")), [this] { next(); }, row);
    nextButton->setIconEdge(scaledWidth(14));
    nextButton->setMirroredRightToLeft(true);
    nextButton->setObjectName(QStringLiteral("nextPeriod"));

    layout->addWidget(prev);
    layout->addStretch(1);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->addWidget(nextButton);
    return row;
}

QWidget* SalePeriodSelector::band()
{
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("periodBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#periodBand{background:#102A75;}"));
    band->setFixedHeight(scaledHeight(45));
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(saleTitle());
    return band;
}

void SalePeriodSelector::showCalendar(QWidget* host)
{
    for (QWidget* old : host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    StatisticsRangeHost* range = m_host.range;
    host->layout()->addWidget(new CalendarPage(&range->statisticsRange(), range->calendarShape(),
                                               [range] { range->selectRangeFun(StatisticsRange::custom); }, host));
}

void SalePeriodSelector::dateSelect()
{
    auto* dialog = new RangeDialogCard;
    dialog->setObjectName(QStringLiteral("rangeDialog"));
    // A screen reader names the open dialog by its title.
    toolkit::AccessibleRole dialogRole;
    dialogRole.role = QAccessible::Dialog;
    toolkit::setAccessibleRole(dialog, std::move(dialogRole));
    dialog->setAccessibleName(tr_(QStringLiteral("选择日期时间范围")));
    dialog->setStyleSheet(QStringLiteral("#rangeDialog{background:white;border-radius:8px;}"));
    // The design width, wider when a language's choices need it; the navigator centres it.
    dialog->setMinimumWidth(scaledWidth(233) + scaledWidth(48));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(scaledWidth(24), scaledHeight(20), scaledWidth(24), scaledHeight(12));
    auto* title = new toolkit::Label(tr_(QStringLiteral("选择日期时间范围")), dialog);
    title->setFont(FontStyleConstant::font(400, scaledFontSize(16)));
    title->setStyleSheet(QStringLiteral("color:#291300;"));
    layout->addWidget(title);

    const QString current = m_host.range->statisticsRange().rangeLabel;
    const bool customCurrent = current == StatisticsRange::custom;
    // The custom period's mark is wider than a radio's circle, which the style puts at the row's
    // edge: every row keeps that overhang free on both sides (either direction), so the mark is
    // not cut by its row and the circles of all rows stay in one column.
    const int overhang = std::max(0, (RadioMark::edge() - dialog->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 1) / 2);
    const QString rowPadding = QStringLiteral("QRadioButton{padding:0px %1px;}").arg(overhang);
    for (const QString& key : StatisticsRange::choiceKeys()) {
        auto* radio = new RadioRow(tr_(key), dialog);
        radio->setStyleSheet(rowPadding);
        radio->setObjectName(QStringLiteral("rangeChoice"));
        radio->setProperty("rangeKey", key);
        radio->setAutoExclusive(false);
        radio->setFont(FontStyleConstant::font(400, scaledFontSize(16)));
        radio->setMinimumHeight(scaledHeight(235) / 5);
        radio->setChecked(!customCurrent && key == current);
        dialog->addRow(radio, customCurrent ? key == StatisticsRange::custom : key == current);
        if (customCurrent && key == StatisticsRange::custom) {
            new RadioMark(radio);  // the current custom period: a filled circle over its radio
            radio->setShownChosen(true);
        }
        QObject::connect(radio, &QRadioButton::clicked, dialog, [this, radio, key, dialog, customCurrent, current] {
            if (!customCurrent && key == current) {
                radio->setChecked(true);  // the marked row takes no choice
                return;
            }
            if (key == StatisticsRange::custom) {
                toolkit::Navigator::instance().closePopup(dialog);
                choose(key);
            } else {
                choose(key);
                toolkit::Navigator::instance().closePopup(dialog);
            }
        });
        layout->addWidget(radio);
    }
    dialog->groupRowsForKeys();
    toolkit::PopupOptions options;
    options.barrierDismissible = true;
    toolkit::Navigator::instance().showPopup(dialog, options);
}

QWidget* SalePeriodSelector::dateTitle()
{
    auto* row = new CalendarTitleRow([this] { calendarBack(); });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool rtl = row->layoutDirection() == Qt::RightToLeft;
    auto* back = new toolkit::IconButton(toolkit::Icons::back(Qt::white, rtl), toolkit::qtOwnText("QShortcut", "Back"),
                                         [this] { calendarBack(); }, row);
    back->setIconEdge(scaledWidth(20));
    back->setObjectName(QStringLiteral("calendarBack"));
    QPushButton* apply = AppButtons::titleAction(tr_(QStringLiteral("确定1")), QStringLiteral("calendarApply"), row);
    QObject::connect(apply, &QPushButton::clicked, row, [this] { calendarApply(); });
    layout->addWidget(back);
    layout->addStretch(1);
    layout->addWidget(rangeLabelWidget(&m_host.range->rangeText(), row));
    layout->addStretch(1);
    layout->addWidget(apply);
    return row;
}
