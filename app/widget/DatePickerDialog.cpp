#include "widget/DatePickerDialog.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/TextField.h"
#include "toolkit/TextInk.h"
#include "toolkit/Translations.h"
#include "toolkit/WrappedText.h"
#include "toolkit/WrappingLabel.h"
#include "utils/dates/DisplayCalendar.h"
#include "widget/AppImage.h"
#include "widget/tfDiaLog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProxyStyle>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>
#include <QStyleOptionToolButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using toolkit::scaledHeight;
using toolkit::scaledFontSize;
using toolkit::scaledWidth;

namespace {

constexpr int yearArrowsGap = 3;  // between the year field's digits and its step arrows

QDate clamp(const QDate& day, const QDate& first, const QDate& last)
{
    if (!day.isValid())
        return first;
    return std::min(std::max(day, first), last);
}

// The style of the calendar's month and year buttons and of the field that takes a typed year.
// The ring laid over them is the one mark of the keyboard, not the style's own focus frame as
// well. The month button's menu arrow, drawn in the corner where the text ends (the left in a
// right-to-left language), would touch the name's last letter, centred over the whole button:
// the name keeps to the rest of the button, which is widened by the arrow's room. And the year
// field, frameless in the bar, would draw its digits and its step arrows against its edges, where
// the ring runs, and the digits against the arrows: both keep in from the edges by the ring's
// room, and a gap parts them (the field is widened by as much where it is placed).
class MonthBarStyle : public QProxyStyle {
public:
    // Over a style of the application's kind (its base, where the application's own style is a
    // proxy too), a copy of its own: a proxy takes its base over.
    MonthBarStyle() : QProxyStyle(QStyleFactory::create(applicationKind())) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override
    {
        QSize whole = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ToolButton && arrowInCorner(option))
            whole.rwidth() += arrowRoom(option, widget);
        return whole;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part, const QWidget* widget) const override
    {
        const QRect base = QProxyStyle::subControlRect(control, option, part, widget);
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        if (control != CC_SpinBox || !spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
            return base;
        // Worked as if left to right (the arrows at the right), then mirrored back.
        QRect r = visualRect(spin->direction, spin->rect, base);
        const int inset = toolkit::FocusRing::contentInset;
        const int ring = int(toolkit::FocusRing::width) + 1;
        switch (part) {
        case SC_SpinBoxUp:
            r = r.translated(-inset, 0).adjusted(0, ring, 0, 0);
            break;
        case SC_SpinBoxDown:
            r = r.translated(-inset, 0).adjusted(0, 0, 0, -ring);
            break;
        case SC_SpinBoxEditField:
            r = r.adjusted(inset, 0, -inset - yearArrowsGap, 0);
            break;
        default:
            return base;
        }
        return visualRect(spin->direction, spin->rect, r);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect)
            return;
        // The menu arrow, which the style puts in the button's bottom corner under the ring, is
        // kept inside it, as far in from the side as the ring keeps content, and centred on the
        // name's line.
        if (element == PE_IndicatorArrowDown && widget && arrowInCorner(option)) {
            QStyleOptionToolButton arrow = *qstyleoption_cast<const QStyleOptionToolButton*>(option);
            const QRect whole = widget->rect();
            const QSize size = arrow.rect.size();
            const QRect inside(whole.right() - toolkit::FocusRing::contentInset - size.width() + 1,
                               whole.top() + (whole.height() - size.height()) / 2, size.width(), size.height());
            arrow.rect = visualRect(arrow.direction, whole, inside);
            QProxyStyle::drawPrimitive(element, &arrow, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (element != CE_ToolButtonLabel || !button || !arrowInCorner(option)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionToolButton label = *button;
        label.rect = visualRect(button->direction, button->rect, button->rect.adjusted(0, 0, -arrowRoom(option, widget), 0));
        QProxyStyle::drawControl(element, &label, painter, widget);
    }

private:
    static QString applicationKind()
    {
        const QStyle* style = QApplication::style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
            style = proxy->baseStyle();
        return style->name();
    }
    static bool arrowInCorner(const QStyleOption* option)
    {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        return button && (button->features & QStyleOptionToolButton::HasMenu)
               && !(button->features & QStyleOptionToolButton::MenuButtonPopup);
    }
    // The arrow's box is this metric less 6 pixels wide; beside it, the ring's room on the
    // outer side and a gap of a few pixels on the inner one, which parts it from the name.
    int arrowRoom(const QStyleOption* option, const QWidget* widget) const
    {
        const int arrow = pixelMetric(PM_MenuButtonIndicator, option, widget) - 6;
        return toolkit::FocusRing::contentInset + arrow + 2;
    }
};

}  // namespace

namespace {

// Draws the calendar's cells as the calendar's own delegate does, each day's number in 0-9.
class DayNumbersDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return DisplayCalendar::withAsciiDigits(QStyledItemDelegate::displayText(value, locale));
    }
};

}  // namespace

DatePickerDialog::TextCheck DatePickerDialog::checkText(const QString& text, const QDate& first, const QDate& last,
                                                        QDate* day)
{
    const QString typed = text.trimmed();
    QDate read;
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy.MM.dd"),
                                  QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d")}) {
        read = QDate::fromString(typed, format);
        if (read.isValid())
            break;
    }
    if (!read.isValid())
        read = DisplayCalendar::locale().toDate(typed, QLocale::ShortFormat);
    if (!read.isValid())
        return TextCheck::NotADate;
    if (read < first || read > last)
        return TextCheck::OutOfRange;
    if (day)
        *day = read;
    return TextCheck::Ok;
}

DatePickerDialog::DatePickerDialog(DatePickerOptions options, QWidget* parent) : QFrame(parent), m_options(std::move(options))
{
    if (!m_options.first.isValid())
        m_options.first = QDate(1900, 1, 1);
    if (!m_options.last.isValid() || m_options.last < m_options.first)
        m_options.last = std::max(m_options.first, QDate(2100, 12, 31));
    const QDate start = clamp(m_options.initial, m_options.first, m_options.last);

    // The display language, set on the dialog itself: a widget otherwise takes the locale of the
    // window it is placed in, which may still be the computer's language, and a calendar that
    // changes its locale after a day was chosen lays its weeks out anew but keeps the highlight
    // on the old cell, another day than the one it returns. Its names are the language's even
    // where no region of it writes 0-9 (Burmese): the digits are put in 0-9 where they show.
    setLocale(DisplayCalendar::namesLocale());
    setObjectName(QStringLiteral("datePickerDialog"));
    // A dialog to a screen reader, named by what it asks for, like every other popup question.
    toolkit::AccessibleRole dialogRole;
    dialogRole.role = QAccessible::Dialog;
    toolkit::setAccessibleRole(this, std::move(dialogRole));
    setAccessibleName(tr_(QStringLiteral("日期")));
    setStyleSheet(QStringLiteral("#datePickerDialog{background:white;border-radius:8px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(scaledWidth(20), scaledHeight(16), scaledWidth(20), scaledHeight(10));
    layout->setSpacing(scaledHeight(8));

    // The chosen day, large, and the switch between the calendar and the text entry.
    auto* head = new QHBoxLayout;
    m_headRow = head;
    // Broken into lines between words in every language (a Chinese or Japanese weekday's name
    // is one word, though no blank sets it off).
    m_headline = new toolkit::WrappingLabel(QString(), this);
    m_headline->setObjectName(QStringLiteral("datePickerHeadline"));
    m_headline->setFont(FontStyleConstant::font(500, scaledFontSize(22)));
    m_headline->setStyleSheet(QStringLiteral("color:" VELMORA_BRAND_BLUE_CSS ";"));
    // Its lines follow the dialog's width, which the calendar sets, rather than widening it.
    m_headline->setSizePolicy(QSizePolicy::Ignored, m_headline->sizePolicy().verticalPolicy());
    const int edge = scaledWidth(22);
    auto* toggle = new toolkit::IconButton(
        QIcon(AppImage::pixmap(QStringLiteral("images/icon_deposit_edit.svg"), QSize(edge, edge), 2.0)),
        tr_(QStringLiteral("编辑")), [this] { setTextEntry(!isTextEntry()); }, this);
    toggle->setObjectName(QStringLiteral("datePickerMode"));
    toggle->setIconEdge(edge);
    head->addWidget(m_headline, 1);
    m_headline->installEventFilter(this);
    head->addWidget(toggle, 0, Qt::AlignTop);
    layout->addLayout(head);

    m_modes = new QStackedWidget(this);
    m_calendar = new QCalendarWidget(m_modes);
    m_calendar->setLocale(locale());
    m_calendar->setFirstDayOfWeek(DisplayCalendar::firstDayOfWeek());
    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    m_calendar->setAccessibleName(tr_(QStringLiteral("日期")));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setDateRange(m_options.first, m_options.last);
    // Every day is drawn alike: the calendar would paint Saturday and Sunday red, their names
    // above the days too, which is not the weekend everywhere (Arabic) and no day here is set apart.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        m_calendar->setWeekdayTextFormat(Qt::DayOfWeek(day), QTextCharFormat());
    m_grid = m_calendar->findChild<QAbstractItemView*>();
    // The table writes each day's number in the language's digits: 0-9 in every language. Its
    // locale stays the language's, which names the weekdays above the days.
    m_grid->setItemDelegate(new DayNumbersDelegate(m_grid));
    fitWeekdayNames();
    // The calendar passes the keys on to its table of days, whose day is the one focused node.
    toolkit::handFocusTo(m_calendar, m_grid);
    dimDaysOutsideTheRange();
    m_calendar->setSelectedDate(start);
    m_keysDay = m_calendar->selectedDate();
    nameDayCells();
    nameShownMonth();
    // The chosen day is drawn filled whether or not the keys are on the calendar: the ring over it
    // tells that they are.
    m_dayRing = new toolkit::FocusRingFrame(m_grid->viewport());
    m_dayRing->setObjectName(QStringLiteral("datePickerDayRing"));
    toolkit::setDecorative(m_dayRing);
    m_dayRing->hide();
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    // The days take their new sizes after the grid's own resize, column by column, which would
    // leave the ring as wide as its day was: it is placed again once they all have theirs.
    if (auto* table = qobject_cast<QTableView*>(m_grid))
        for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()})
            connect(header, &QHeaderView::sectionResized, m_dayRing, [this] { placeDayRing(); }, Qt::QueuedConnection);
    // Another month shown by its arrows, the months or the year leaves the chosen day as it was,
    // and the keys on a day of the month shown (not on one of the month left, or on none).
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this] {
        nameShownMonth();
        setKeysDay(keysDayInShownMonth());
    });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        showHeadline(m_calendar->selectedDate());
        setKeysDay(m_calendar->selectedDate());
    });
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { confirm(); });

    auto* entry = new QWidget;
    auto* entryColumn = new QVBoxLayout(entry);
    entryColumn->setContentsMargins(0, scaledHeight(8), 0, 0);
    m_text = new toolkit::TextField(entry);
    m_text->setObjectName(QStringLiteral("datePickerText"));
    m_text->setLabel(tr_(QStringLiteral("日期")));
    m_text->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
    connect(m_text, &QLineEdit::returnPressed, this, [this] { confirm(); });
    connect(m_text, &QLineEdit::textEdited, this, [this] { showError(QString()); });
    m_error = new toolkit::Label(entry);
    m_error->setObjectName(QStringLiteral("datePickerError"));
    m_error->setWordWrap(true);
    m_error->setFont(FontStyleConstant::fontStylew400_12());
    m_error->setStyleSheet(QStringLiteral("color:#E53935;"));
    entryColumn->addWidget(m_text);
    entryColumn->addWidget(m_error);
    entryColumn->addStretch(1);
    m_modes->addWidget(m_calendar);
    m_modes->addWidget(entry);
    layout->addWidget(m_modes, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new toolkit::TextButton(tr_(QStringLiteral("取消")), this);
    cancel->setObjectName(QStringLiteral("datePickerCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { toolkit::Navigator::instance().closePopup(this); });
    auto* ok = new toolkit::TextButton(tr_(QStringLiteral("确定")), this);
    ok->setObjectName(QStringLiteral("datePickerConfirm"));
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    showHeadline(start);
    reachMonthControlsByTab(toggle);
    setFocusProxy(m_calendar);
}

void DatePickerDialog::reachMonthControlsByTab(QWidget* modeSwitch)
{
    // The calendar keeps its month arrows and its month and year buttons out of Tab, as if the
    // arrow keys on the days were the whole way to another month: they are stops here, in the
    // order they stand in (the layout mirrors them in a right-to-left language), each ringed
    // while the keyboard is on it, Return pressing it as Space does.
    const auto part = [this](const char* name) { return m_calendar->findChild<QWidget*>(QLatin1String(name)); };
    QWidget* previous = part("qt_calendar_prevmonth");
    auto* month = qobject_cast<QToolButton*>(part("qt_calendar_monthbutton"));
    QWidget* next = part("qt_calendar_nextmonth");
    m_yearButton = qobject_cast<QToolButton*>(part("qt_calendar_yearbutton"));
    m_yearEdit = part("qt_calendar_yearedit");
    // The calendar writes the year in its locale's digits, Burmese ones in Burmese: 0-9 here as
    // in every other number the client shows, typed ones too.
    if (auto* yearField = qobject_cast<QSpinBox*>(m_yearEdit))
        yearField->setLocale(DisplayCalendar::locale());
    writeYearInAsciiDigits();
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this] { writeYearInAsciiDigits(); });
    for (QWidget* control : {previous, static_cast<QWidget*>(month), static_cast<QWidget*>(m_yearButton), next}) {
        auto* button = qobject_cast<QToolButton*>(control);
        if (!button)
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        toolkit::clickOnReturn(button);
        toolkit::ringKeyboardFocus(button);
    }
    if (m_yearEdit) {
        toolkit::ringKeyboardFocus(m_yearEdit);
        m_yearEdit->installEventFilter(this);
        m_calendar->installEventFilter(this);
    }
    // The field that stands in for the year button reads as the button does: as the year it
    // shows, typed or stepped.
    if (auto* yearField = qobject_cast<QSpinBox*>(m_yearEdit)) {
        auto nameYear = [yearField] { yearField->setAccessibleName(yearField->text()); };
        nameYear();
        connect(yearField, &QSpinBox::textChanged, yearField, nameYear);
        // The digits, a left-to-right run, would stand at the left whatever the language: in a
        // right-to-left one they keep to its leading side, away from the arrows, as text does.
        if (yearField->layoutDirection() == Qt::RightToLeft)
            yearField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    toolkit::orderTabStops({modeSwitch, previous, month, m_yearButton, m_yearEdit, next, m_grid});
    auto* style = new MonthBarStyle;
    style->setParent(this);
    if (m_yearEdit)
        m_yearEdit->setStyle(style);
    for (QToolButton* button : {month, m_yearButton})
        if (button)
            button->setStyle(style);
    // The month button reads as what it chooses, the month it shows being its value.
    if (month) {
        month->setAccessibleName(tr_(QStringLiteral("月")));
        auto nameMonth = [month] { month->setAccessibleDescription(month->text()); };
        nameMonth();
        connect(m_calendar, &QCalendarWidget::currentPageChanged, month, nameMonth);
    }
    // The months open on the one shown: the arrows go on from it, and it is the menu's focused
    // item, the one a reader hears, rather than none until the first arrow lands on January.
    if (QMenu* months = month ? month->menu() : nullptr) {
        m_monthButton = month;
        m_months = months;
        connect(months, &QMenu::aboutToShow, months, [this, months] {
            for (QAction* action : months->actions())
                if (action->data().toInt() == m_calendar->monthShown())
                    months->setActiveAction(action);
            // Open, they are a window of their own that stays where it opened while the dialog
            // is laid out anew in a resized window: they close then, the month unchanged.
            window()->installEventFilter(this);
        });
        connect(months, &QMenu::aboutToHide, this, [this] { window()->removeEventFilter(this); });
        readMonthsUnderTheirButton();
    }
}

void DatePickerDialog::readMonthsUnderTheirButton()
{
    // The open months are a window of their own, which the application leaves out of the windows
    // it shows a screen reader: the month button lists them while they are open, and leaves the
    // focused state to the month they highlight.
    QMenu* months = m_months;
    toolkit::AccessibleRole role;
    role.role = QAccessible::ButtonMenu;
    role.expanded = [months]() -> std::optional<bool> { return months->isVisible(); };
    toolkit::setAccessibleRole(m_monthButton, std::move(role));
    months->setAccessibleName(tr_(QStringLiteral("月")));
    // Tab would move the highlight as the arrows do, unheard by the one who meant to leave, and
    // the next Return would take another month: it closes the months as Esc does.
    months->installEventFilter(this);
    m_monthButton->installEventFilter(this);
    connect(months, &QMenu::aboutToHide, this, [this] {
        m_monthsClosing = true;
        toolkit::reportExpandedChanged(m_monthButton);
    });
}

void DatePickerDialog::fitWeekdayNames()
{
    // The weekdays' short names where the widest the dialog may be in this window holds each of
    // them whole in a seventh of the days' area, the dialog then asking for that room; else the
    // language's one-letter names (a Burmese short name is a whole word): never one cut short.
    // Decided by the window, not by the dialog's own width, which the names themselves change.
    const QWidget* window = toolkit::Navigator::instance().host();
    const int room = tfDiaLog::maxWidthFor(window ? window->width() : 400) - 2 * scaledWidth(20);
    const QFontMetrics metrics(m_grid->font());
    const int margin = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        widest = std::max(widest, metrics.horizontalAdvance(m_calendar->locale().dayName(day, QLocale::ShortFormat)));
    const int needed = 7 * (widest + margin + 1);  // a pixel for the columns' rounding
    const bool whole = needed <= room;
    const auto names = whole ? QCalendarWidget::ShortDayNames : QCalendarWidget::SingleLetterDayNames;
    if (m_calendar->horizontalHeaderFormat() != names)
        m_calendar->setHorizontalHeaderFormat(names);
    const int tableWidth = whole ? needed : 0;
    if (tableWidth != m_namesWidth) {
        m_namesWidth = tableWidth;
        updateGeometry();
    }
}

void DatePickerDialog::keepHeadlineSteady()
{
    // The chosen day written out takes one line or two (a Burmese weekday's name), and its marks
    // reach more or less far past the lines (a Khmer month's name stacks under the line): the
    // headline keeps the room of the tallest day of the year shown, and the margins of the
    // farthest-reaching month and weekday, so a day picked never moves the days under the pointer.
    if (!m_calendar)
        return;
    const QFont font = m_headline->font();
    const QFontMetrics metrics(font);
    const int year = m_calendar->yearShown();
    QMargins ink;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 7; ++day) {
            const QMargins reach = toolkit::inkOverhang(font, DisplayCalendar::toString(QDate(year, month, day), QLocale::LongFormat));
            ink = QMargins(std::max(ink.left(), reach.left()), std::max(ink.top(), reach.top()),
                           std::max(ink.right(), reach.right()), std::max(ink.bottom(), reach.bottom()));
        }
    if (ink != m_headline->contentsMargins())
        m_headline->setContentsMargins(ink);
    const int width = m_headline->contentsRect().width();
    if (year != m_steadyYear) {
        m_widestHeadline = 0;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1))
            m_widestHeadline = std::max(m_widestHeadline, metrics.horizontalAdvance(DisplayCalendar::toString(day, QLocale::LongFormat)));
        m_widestHeadline += ink.left() + ink.right();
        updateGeometry();
    }
    if (width <= 0)
        return;
    if (width != m_steadyWidth || year != m_steadyYear) {
        m_steadyWidth = width;
        m_steadyYear = year;
        int tallest = 0;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const QString lines = toolkit::wrappedLines(DisplayCalendar::toString(day, QLocale::LongFormat), font, width).join(QLatin1Char('\n'));
            tallest = std::max(tallest, metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, lines).height());
        }
        m_steadyHeight = tallest + ink.top() + ink.bottom();
    }
    // Neither less nor more, whatever room the lines of the day shown would ask for.
    if (m_steadyHeight != m_headline->minimumHeight() || m_steadyHeight != m_headline->maximumHeight())
        m_headline->setFixedHeight(m_steadyHeight);
}

void DatePickerDialog::writeYearInAsciiDigits()
{
    if (!m_yearButton)
        return;
    const QString year = DisplayCalendar::withAsciiDigits(m_yearButton->text());
    if (year != m_yearButton->text())
        m_yearButton->setText(year);
}

void DatePickerDialog::placeYearField()
{
    // The calendar lays the field over the year button from its left edge, as wide as the field
    // asks without the room its style keeps around the digits: in a right-to-left language, over
    // the month beside it. The field takes that room too, keeps the button's edge beside the
    // month and grows away from it, inside the bar.
    QWidget* bar = m_yearEdit->parentWidget();
    if (!m_yearButton || !bar)
        return;
    const QRect button = m_yearButton->geometry();
    const int room = 2 * toolkit::FocusRing::contentInset + yearArrowsGap;
    const int width = std::min(m_yearEdit->sizeHint().width() + room, bar->width());
    const int x = m_yearEdit->isRightToLeft() ? button.right() + 1 - width : button.left();
    m_yearEdit->setGeometry(std::clamp(x, 0, bar->width() - width), button.top(), width, button.height());
}

QSize DatePickerDialog::sizeHint() const
{
    const QWidget* window = toolkit::Navigator::instance().host();
    // Room for the longest day written out on one line, as far as the window allows: the headline
    // itself follows the width the dialog is given.
    const QMargins margins = layout()->contentsMargins();
    const int headline = m_widestHeadline + m_headRow->sizeHint().width() + margins.left() + margins.right();
    const int width = std::min(std::max({QFrame::sizeHint().width(), scaledWidth(300), m_namesWidth + 2 * scaledWidth(20), headline}),
                               tfDiaLog::maxWidthFor(window ? window->width() : 400));
    return QSize(width, std::max(QFrame::sizeHint().height(), scaledHeight(380)));
}

QDate DatePickerDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

bool DatePickerDialog::isTextEntry() const
{
    return m_modes->currentIndex() == 1;
}

void DatePickerDialog::setTextEntry(bool on)
{
    if (on) {
        m_text->setText(m_calendar->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
        showError(QString());
        m_modes->setCurrentIndex(1);
        m_text->setFocus();
        m_text->selectAll();
        return;
    }
    QDate typed;
    if (checkText(m_text->text(), m_options.first, m_options.last, &typed) == TextCheck::Ok)
        m_calendar->setSelectedDate(typed);
    m_modes->setCurrentIndex(0);
    m_calendar->setFocus();
}

void DatePickerDialog::dimDaysOutsideTheRange()
{
    // The calendar fills days it cannot choose with a grey slab, which reads as a second picked
    // day beside the filled one; they are drawn instead as the neighbouring months' days are, dim
    // text on the paper, so the only filled cell is the day Confirm returns.
    // The grid keeps a palette of its own, which the calendar's does not reach.
    QAbstractItemView* grid = m_grid;
    QPalette paper = grid->palette();
    paper.setBrush(QPalette::Window, paper.brush(QPalette::Base));
    // The neighbouring months' days can be picked too: dimmer than this month's, yet readable.
    paper.setColor(QPalette::Disabled, QPalette::Text, QColor(0x85, 0x85, 0x85));
    grid->setPalette(paper);
    QTextCharFormat dim;
    dim.setForeground(paper.brush(QPalette::Disabled, QPalette::Text));
    // Only the first and the last month show days of their own outside the range.
    for (QDate day = m_options.first.addDays(1 - m_options.first.day()); day < m_options.first; day = day.addDays(1))
        m_calendar->setDateTextFormat(day, dim);
    const QDate monthEnd = m_options.last.addDays(m_options.last.daysInMonth() - m_options.last.day());
    for (QDate day = m_options.last.addDays(1); day <= monthEnd; day = day.addDays(1))
        m_calendar->setDateTextFormat(day, dim);
}

namespace {
constexpr int pickerWeeks = 6;  // the calendar always shows six weeks
}  // namespace

void DatePickerDialog::nameDayCells()
{
    // The calendar's own table names a day cell by its number alone ("16"), the month being only
    // in the headline: a reader moving by days would not hear which month or weekday it is on.
    // Its cells take their names from the model, which is the calendar's own and answers no
    // accessible text, and a model put between them would cut the calendar off from its keys; so
    // the table is read through a node of ours instead, each day cell named by its whole date as
    // the headline writes it, the keyboard's day the focused one.
    toolkit::AccessibleItems days;
    days.role = QAccessible::Table;
    days.itemRole = QAccessible::Cell;
    days.count = [] { return pickerWeeks * 7; };
    days.name = [this](int cell) {
        const QDate day = dayInCell(cell);
        return day.isValid() ? toolkit::spokenText(DisplayCalendar::toString(day, QLocale::LongFormat)) : QString();
    };
    days.rect = [this](int cell) {
        const QRect box = m_grid->visualRect(indexOfCell(cell));
        return QRect(m_grid->viewport()->mapTo(m_grid, box.topLeft()), box.size());
    };
    // As a click does: the day is chosen, and a day the range leaves out stays unchosen.
    days.press = [this](int cell) { m_calendar->setSelectedDate(dayInCell(cell)); };
    days.current = [this] { return cellOfDay(m_keysDay); };
    // The days the range leaves out (dimmed) cannot be chosen.
    days.enabled = [this](int cell) {
        const QDate day = dayInCell(cell);
        return day.isValid() && day >= m_calendar->minimumDate() && day <= m_calendar->maximumDate();
    };
    toolkit::setAccessibleItems(m_grid, std::move(days));
}

bool DatePickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_headline) {
        if (event->type() == QEvent::Resize)
            keepHeadlineSteady();
        return QFrame::eventFilter(watched, event);
    }
    if (watched == window() && watched != this && event->type() == QEvent::Resize) {
        if (m_months && m_months->isVisible())
            m_months->hide();
        return QFrame::eventFilter(watched, event);
    }
    if (watched == m_months) {
        if (event->type() == QEvent::Show) {
            // Open, the highlighted month is where the keyboard is: a reader hears it, not the
            // button the months hang from.
            toolkit::reportExpandedChanged(m_monthButton);
            const int highlighted = int(m_months->actions().indexOf(m_months->activeAction()));
            if (highlighted >= 0) {
                QAccessibleEvent focus(m_months, QAccessible::Focus);
                focus.setChild(highlighted);
                QAccessible::updateAccessibility(&focus);
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                m_months->hide();
                return true;
            }
        }
        return QFrame::eventFilter(watched, event);
    }
    if (watched == m_monthButton) {
        // The closed months give the keyboard back to the button without moving it, so nothing
        // tells a reader where it is again: the button does, once it has the focus back.
        if (event->type() == QEvent::FocusIn && m_monthsClosing && !m_months->isVisible()) {
            m_monthsClosing = false;
            QAccessibleEvent focus(m_monthButton, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return QFrame::eventFilter(watched, event);
    }
    if (watched == m_yearEdit && event->type() == QEvent::Show)
        placeYearField();
    // The field gives way to the button once the calendar has written the year taken on it.
    if (watched == m_yearEdit && event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, [this] { writeYearInAsciiDigits(); }, Qt::QueuedConnection);
    if (watched == m_yearEdit) {
        // The year typed in and taken by Return, or left by Esc: the field gives way to the
        // year button again, which keeps the keyboard (else it would fall to the next stop once
        // the field hides, the button being shown only after it).
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            m_yearLeftBy = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ? key : 0;
        } else if (event->type() == QEvent::Hide && m_yearLeftBy != 0) {
            // The field lets Return go on, up to the dialog, which would press the button the
            // keyboard fell on meanwhile.
            m_swallowReturn = m_yearLeftBy != Qt::Key_Escape;
            m_yearLeftBy = 0;
            QMetaObject::invokeMethod(this, [this] {
                if (m_yearButton && m_yearButton->isVisible())
                    m_yearButton->setFocus(Qt::OtherFocusReason);
            }, Qt::QueuedConnection);
        }
        return QFrame::eventFilter(watched, event);
    }
    if (watched == m_calendar && event->type() == QEvent::KeyPress && m_swallowReturn) {
        m_swallowReturn = false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        putGridCursorOnKeysDay();
        // Return takes the keyboard's day, which is not yet the chosen one while another month
        // is browsed.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_keysDay != m_calendar->selectedDate())
            m_calendar->setSelectedDate(m_keysDay);
    }
    if (watched == m_grid || watched == m_grid->viewport()) {
        // The days' area in its new width: the table's own box still holds the old one then.
        // A resized window gives the dialog another width; the window the dialog is shown in,
        // or the language, another font.
        if ((watched == m_grid->viewport() && event->type() == QEvent::Resize)
            || (watched == m_grid && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)))
            fitWeekdayNames();
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::Show:
            placeDayRing();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void DatePickerDialog::setKeysDay(const QDate& day)
{
    const bool moved = day != m_keysDay;
    m_keysDay = day;
    placeDayRing();
    if (moved)
        toolkit::reportCurrentItem(m_grid, cellOfDay(m_keysDay));
}

QDate DatePickerDialog::keysDayInShownMonth() const
{
    const QDate chosen = m_calendar->selectedDate();
    const QDate shown(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    if (chosen.year() == shown.year() && chosen.month() == shown.month())
        return chosen;
    // The same day of the month, or the month's last where it is shorter, within the range.
    const QDate day(shown.year(), shown.month(), std::min(m_keysDay.day(), shown.daysInMonth()));
    return clamp(day, m_calendar->minimumDate(), m_calendar->maximumDate());
}

void DatePickerDialog::putGridCursorOnKeysDay()
{
    const int cell = cellOfDay(m_keysDay);
    if (cell >= 0 && m_grid->currentIndex() != indexOfCell(cell))
        m_grid->selectionModel()->setCurrentIndex(indexOfCell(cell), QItemSelectionModel::NoUpdate);
}

void DatePickerDialog::placeDayRing()
{
    const int cell = cellOfDay(m_keysDay);
    if (cell < 0 || !m_grid->hasFocus()) {
        m_dayRing->hide();
        return;
    }
    const QRect day = m_grid->visualRect(indexOfCell(cell));
    // Inside the day's fill, which the ring would otherwise only seem to widen: the fill shows
    // on both sides of it.
    const int inset = 2;
    m_dayRing->setGeometry(day.adjusted(inset, inset, -inset, -inset));
    // Filled when it is the chosen day, on the paper while another month is browsed.
    const bool chosen = m_keysDay == m_calendar->selectedDate();
    m_dayRing->under = m_grid->palette().color(QPalette::Active, chosen ? QPalette::Highlight : QPalette::Base);
    m_dayRing->show();
    m_dayRing->raise();
    m_dayRing->update();
}

QModelIndex DatePickerDialog::indexOfCell(int cell) const
{
    // The rows and columns before the six weeks hold the weekdays' and the weeks' headers.
    const QAbstractItemModel* model = m_grid->model();
    const int firstRow = model->rowCount() - pickerWeeks;
    const int firstColumn = model->columnCount() - 7;
    return model->index(firstRow + cell / 7, firstColumn + cell % 7);
}

QDate DatePickerDialog::dayInCell(int cell) const
{
    const QString shown = indexOfCell(cell).data(Qt::DisplayRole).toString();
    bool number = false;
    int day = m_calendar->locale().toInt(shown, &number);
    if (!number)
        day = shown.toInt(&number);
    if (!number)
        return {};
    // The first weeks end with the month before, the last ones begin the month after.
    const QDate month(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    const int week = cell / 7;
    QDate first = month;
    if (week < 2 && day > 14)
        first = month.addMonths(-1);
    else if (week >= pickerWeeks - 2 && day < 15)
        first = month.addMonths(1);
    return QDate(first.year(), first.month(), day);
}

int DatePickerDialog::cellOfDay(const QDate& day) const
{
    for (int cell = 0; cell < pickerWeeks * 7; ++cell)
        if (dayInCell(cell) == day)
            return cell;
    return -1;
}

void DatePickerDialog::nameShownMonth()
{
    // The table of days is named by the month it shows, as the calendar's head shows it, so a
    // reader entering the table hears which month the days belong to.
    const QDate shown(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    m_grid->setAccessibleName(toolkit::spokenText(DisplayCalendar::toString(shown, QStringLiteral("MMMM yyyy"))));
    // The calendar's month arrows carry only a picture: a screen reader hears what they do, and
    // which month they lead to, in the display language.
    const struct {
        const char* objectName;
        const char* key;
        int months;
    } arrows[] = {{"qt_calendar_prevmonth", "上一时段", -1}, {"qt_calendar_nextmonth", "下一时段", 1}};
    for (const auto& arrow : arrows) {
        auto* button = m_calendar->findChild<QToolButton*>(QLatin1String(arrow.objectName));
        if (!button)
            continue;
        const QDate to = shown.addMonths(arrow.months);
        button->setAccessibleName(tr_(QString::fromUtf8(arrow.key)));
        button->setAccessibleDescription(DisplayCalendar::toString(to, QStringLiteral("MMMM yyyy")));
    }
}

void DatePickerDialog::showHeadline(const QDate& day)
{
    m_headline->setText(DisplayCalendar::toString(day, QLocale::LongFormat));
    keepHeadlineSteady();
}

void DatePickerDialog::confirm()
{
    QDate day = m_calendar->selectedDate();
    if (isTextEntry()) {
        switch (checkText(m_text->text(), m_options.first, m_options.last, &day)) {
        case TextCheck::NotADate:
            showError(tr_(m_options.notADateKey));
            return;
        case TextCheck::OutOfRange:
            showError(tr_(m_options.outOfRangeKey));
            return;
        case TextCheck::Ok:
            break;
        }
    }
    toolkit::Navigator::instance().closePopup(this, QVariant::fromValue(day));
}

void DatePickerDialog::showError(const QString& message)
{
    m_error->setText(message);
    // While the typed day is wrong, a reader hears why on the field rather than its pattern; the
    // pattern comes back once the error goes.
    m_text->setRefusal(message);
}

Future<QVariant> DatePickerDialog::show(DatePickerOptions options)
{
    auto* dialog = new DatePickerDialog(std::move(options));
    Future<QVariant> picked = toolkit::Navigator::instance().showPopup(dialog);
    // The keyboard opens on the day, not on the switch to typing above it: the arrows move the
    // day and Return picks it, as the calendar's own keys do.
    dialog->m_calendar->setFocus(Qt::OtherFocusReason);
    return picked;
}
