#include "constant/Messages.h"
#include "services/locale/LocaleEnvironment.h"
#include "services/session/HomeController.h"
#include "support/AccessibleItems.h"
#include "support/FocusMarks.h"
#include "support/LineBreaks.h"
#include "support/ScreenWorld.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Registry.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/DatePickerDialog.h"
#include "widget/RadioChoiceDialog.h"
#include "widget/RadioRow.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using testsupport::T;
using toolkit::Navigator;

namespace {
QTableView* calendarGrid(QWidget* dialog)
{
    return dialog->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The text drawn in the one day cell that the grid shows filled (the highlight), found from the
// grid's pixels; empty when no cell or several cells are filled.
QString highlightedDayText(QTableView* grid)
{
    const QImage drawn = grid->viewport()->grab().toImage();
    const QColor paper = drawn.pixelColor(1, drawn.height() - 2);
    QStringList filled;
    for (int row = 1; row < grid->model()->rowCount(); ++row)
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex cell = grid->model()->index(row, column);
            const QRect box = grid->visualRect(cell).adjusted(2, 2, -2, -2);
            int marked = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    marked += drawn.pixelColor(x, y) != paper;
            if (marked * 2 > box.width() * box.height())
                filled << cell.data(Qt::DisplayRole).toString();
        }
    return filled.size() == 1 ? filled.first() : QString();
}

// The colour a cell's text is drawn in: of the cell's pixels, the one farthest from its paper
// (the colour at its corner).
QColor inkOfCell(const QImage& drawn, const QRect& cell)
{
    const QRect box = cell.adjusted(1, 1, -1, -1);
    const QColor paper = drawn.pixelColor(box.topLeft());
    const auto distance = [&paper](const QColor& c) {
        return std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) + std::abs(c.blue() - paper.blue());
    };
    QColor ink = paper;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (distance(drawn.pixelColor(x, y)) > distance(ink))
                ink = drawn.pixelColor(x, y);
    return ink;
}

// `day` written out in the long format of `names` (digits in 0-9), and where its words begin
// after the first: each figure or name of the format together with what follows it up to the
// next one ("2026年" "12月" "18日" "星期五"; "សុក្រ" "18" "ធ្នូ" "2026").
std::pair<QString, QList<int>> dateWords(const QLocale& names, const QDate& day)
{
    const QString format = names.dateFormat(QLocale::LongFormat);
    QString text;
    QList<int> starts;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            int end = i;
            while (end < format.size() && format.at(end) == c)
                ++end;
            if (!text.isEmpty())
                starts << int(text.size());
            text += names.toString(day, format.mid(i, end - i));
            i = end;
        } else if (c == QLatin1Char('\'')) {
            const int end = int(format.indexOf(QLatin1Char('\''), i + 1));
            text += end == i + 1 ? QStringLiteral("'") : format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? int(format.size()) : end + 1;
        } else {
            text += c;
            ++i;
        }
    }
    for (QChar& c : text)
        if (c.isDigit())
            c = QChar(u'0' + c.digitValue());
    return {text, starts};
}

// Clicks the first cell the grid draws with `text` (the current month's day comes before the
// next month's days of the same number).
bool clickDayCell(QTableView* grid, const QString& text)
{
    for (int row = 1; row < grid->model()->rowCount(); ++row)
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex cell = grid->model()->index(row, column);
            if (cell.data(Qt::DisplayRole).toString() == text) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                return true;
            }
        }
    return false;
}
// Columns of the month button that hold anything but the bar's colour, as runs from the side of
// its menu arrow: {first column, width} pairs counted from that side, the arrow's run first.
QList<QPair<int, int>> inkRuns(const QImage& drawn, bool fromLeft)
{
    const QRgb ground = drawn.pixel(0, 0);
    QList<QPair<int, int>> runs;
    for (int i = 0; i < drawn.width(); ++i) {
        const int x = fromLeft ? i : drawn.width() - 1 - i;
        bool ink = false;
        for (int y = 0; y < drawn.height() && !ink; ++y)
            ink = testsupport::contrastRatio(QColor(drawn.pixel(x, y)), QColor(ground)) >= 1.5;
        if (ink && !runs.isEmpty() && runs.last().first + runs.last().second == i)
            ++runs.last().second;
        else if (ink)
            runs.append({i, 1});
    }
    return runs;
}

// The box of the month button's menu arrow (the ink nearest the arrow's side) in its pixels.
QRect menuArrowBox(const QImage& drawn, bool fromLeft)
{
    const QList<QPair<int, int>> runs = inkRuns(drawn, fromLeft);
    if (runs.isEmpty())
        return {};
    const int first = fromLeft ? runs[0].first : drawn.width() - runs[0].first - runs[0].second;
    const QRgb ground = drawn.pixel(0, 0);
    QRect box;
    for (int x = first; x < first + runs[0].second; ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (testsupport::contrastRatio(QColor(drawn.pixel(x, y)), QColor(ground)) >= 1.5)
                box |= QRect(x, y, 1, 1);
    return box;
}
}  // namespace

class TestChoiceDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 3600'000;

    QWidget* barrier() const { return window->findChild<QWidget*>(QStringLiteral("popupBarrier")); }
    template <class T>
    T* dialog() const
    {
        return window->findChild<T*>();
    }
    RadioChoiceDialogOptions typeChoice(bool dismissible, QVariant* changedTo = nullptr)
    {
        RadioChoiceDialogOptions options;
        options.title = T("类型");
        options.choices = {{1, T("生产")}, {2, T("拆卸2")}};
        options.current = 1;
        options.confirmKey = QStringLiteral("确定24");
        options.dismissible = dismissible;
        if (changedTo)
            options.changed = [changedTo](const QVariant& v) { *changedTo = v; };
        return options;
    }

    // A date picker over the year 2026, opened on `initial`, or one of any `options`; `picker` is
    // the dialog once it shows, settled, with the keys on its days.
    Future<QVariant> showYear2026(const QDate& initial, DatePickerDialog*& picker)
    {
        return showPicker({QDate(2026, 1, 1), QDate(2026, 12, 31), initial}, picker);
    }
    Future<QVariant> showPicker(const DatePickerOptions& options, DatePickerDialog*& picker)
    {
        Future<QVariant> result = DatePickerDialog::show(options);
        picker = nullptr;
        const bool shown = QTest::qWaitFor([&] { return (picker = dialog<DatePickerDialog>()) && picker->isVisible(); }, testsupport::waitMs(20000));
        if (!shown || !testsupport::waitForStillness(*window))
            picker = nullptr;
        return result;
    }

    // A picker over 2026 opened on 10 June, the keys tabbed on to its month button (`month` is
    // null when any of it failed).
    struct MonthButtonPicker {
        DatePickerDialog* dialog = nullptr;
        QCalendarWidget* calendar = nullptr;
        QToolButton* month = nullptr;
        Future<QVariant> result;
    };
    MonthButtonPicker keysOnJuneMonthButton()
    {
        MonthButtonPicker picker;
        picker.result = showYear2026(QDate(2026, 6, 10), picker.dialog);
        if (!picker.dialog)
            return picker;
        picker.calendar = picker.dialog->findChild<QCalendarWidget*>();
        auto* month = picker.dialog->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        if (picker.calendar && month && testsupport::tabUntil(window.get(), [month](QWidget* w) { return w == month; }))
            picker.month = month;
        return picker;
    }

    // The rows of a test run in English and in Arabic, right to left.
    static void englishAndArabic()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ar") << QStringLiteral("ar");
    }

    // The dialogs in `language`, its direction too, until the guard returned goes.
    [[nodiscard]] static auto inLanguage(const QString& language)
    {
        auto& translations = toolkit::Translations::instance();
        translations.setLocale(toolkit::LocaleTag::fromName(language));
        LocaleEnvironment::apply(translations.locale());
        return qScopeGuard([] {
            toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
            LocaleEnvironment::apply(QLocale::c());
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        toolkit::Registry::instance().put(new HomeController, true);
        DoubleTapGuard::clockMs() = [this] { return now; };
    }
    void init()
    {
        now += 10'000;
        window = std::make_unique<QWidget>();
        window->resize(430, 800);
        new toolkit::LoadingOverlay(window.get());
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        toolkit::RouteEntry page;
        page.name = QStringLiteral("/list");
        page.page = [] { return new QWidget; };
        Navigator::instance().setHost(window.get());
        Navigator::instance().setRoutes({page});
        Navigator::instance().offAllNamed(QStringLiteral("/list"));
    }
    void cleanup()
    {
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        qApp->setLayoutDirection(Qt::LeftToRight);
        Navigator::instance().resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

    // How each kind of dialog may be closed without its confirm button.
    void radioDismissal_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("dismissible, tap outside") << true << "outside" << true;
        QTest::newRow("dismissible, Esc") << true << "esc" << true;
        QTest::newRow("dismissible, back") << true << "back" << true;
        QTest::newRow("not dismissible, tap outside") << false << "outside" << false;
        QTest::newRow("not dismissible, Esc") << false << "esc" << false;
        QTest::newRow("not dismissible, back") << false << "back" << false;
    }
    void radioDismissal()
    {
        QFETCH(bool, dismissible);
        QFETCH(QString, how);
        Future<QVariant> result = RadioChoiceDialog::show(typeChoice(dismissible));
        QVERIFY(Navigator::instance().isPopupOpen());
        if (how == QLatin1String("outside"))
            QTest::mouseClick(barrier(), Qt::LeftButton, {}, QPoint(2, 2));
        else if (how == QLatin1String("esc"))
            Navigator::instance().escape();
        else
            Navigator::instance().back();
        QTEST(!Navigator::instance().isPopupOpen(), "closes");
        if (!Navigator::instance().isPopupOpen())
            QTRY_VERIFY(result.isReady() && !result.result().isValid());
    }

    // The user picks the second row by clicking it, then confirms: the value, not the label, comes back.
    void radioConfirmGivesTheChosenValue()
    {
        QVariant changed;
        Future<QVariant> result = RadioChoiceDialog::show(typeChoice(false, &changed));
        auto* d = dialog<RadioChoiceDialog>();
        QVERIFY(d);
        QTRY_VERIFY(d->isVisible());
        const auto rows = d->findChildren<RadioRow*>();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0]->isChecked());
        QCOMPARE(rows[1]->text(), QStringLiteral("Disassembly"));
        for (RadioRow* row : rows)  // every label fits its row
            QVERIFY(row->fontMetrics().horizontalAdvance(row->text()) < row->width());
        QTest::mouseClick(rows[1], Qt::LeftButton, {}, QPoint(rows[1]->width() - 4, rows[1]->height() / 2));
        QCOMPARE(changed, QVariant(2));
        testsupport::saveScreenshot(*window, QStringLiteral("radio_choice_dialog"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("radioChoiceConfirm"));
        QCOMPARE(ok->text(), QStringLiteral("Save"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result(), QVariant(2));
    }

    // Keyboard only: arrows move the choice, Space on the confirm button closes.
    void radioByKeyboard()
    {
        Future<QVariant> result = RadioChoiceDialog::show(typeChoice(true));
        auto* d = dialog<RadioChoiceDialog>();
        const auto rows = d->findChildren<RadioRow*>();
        rows[0]->setFocus();
        QTest::keyClick(rows[0], Qt::Key_Down);
        QVERIFY(rows[1]->isChecked());
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("radioChoiceConfirm"));
        QVERIFY(ok->focusPolicy() & Qt::TabFocus);
        QVERIFY(!ok->text().isEmpty());
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Space);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result(), QVariant(2));
    }

    // The dialog opens with the keyboard on the ticked row, as a radio group does; with none
    // ticked, on the first. A screen reader finds that row, and only it, focused.
    void radioOpensOnTheTickedRow_data()
    {
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<int>("focusedRow");
        QTest::newRow("first ticked") << QVariant(1) << 0;
        QTest::newRow("second ticked") << QVariant(2) << 1;
        QTest::newRow("none ticked") << QVariant() << 0;
    }
    void radioOpensOnTheTickedRow()
    {
        QFETCH(QVariant, current);
        QFETCH(int, focusedRow);
        RadioChoiceDialogOptions options = typeChoice(true);
        options.current = current;
        Future<QVariant> result = RadioChoiceDialog::show(options);
        auto* d = dialog<RadioChoiceDialog>();
        QVERIFY(d);
        const auto rows = d->findChildren<RadioRow*>();
        QCOMPARE(rows.size(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), rows[focusedRow]);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(rows[focusedRow]);
        QVERIFY(node && node->state().focused);
        QCOMPARE(node->text(QAccessible::Name), rows[focusedRow]->text());
        // Space there chooses that row: the keyboard is on the choice it shows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(rows[focusedRow]->isChecked());
        QCOMPARE(d->chosen(), QVariant(focusedRow + 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(result.isReady());
    }

    // A reader finds the question a dialog named by its title, modal while it is on top, and only
    // the control the keys are on focused, not the dialog around it. One that must be answered
    // stays open on Esc.
    void radioIsAModalDialogForReaders_data()
    {
        englishAndArabic();
    }
    void radioIsAModalDialogForReaders()
    {
        QFETCH(QString, language);
        const auto restore = inLanguage(language);
        Future<QVariant> result = RadioChoiceDialog::show(typeChoice(false));
        auto* d = dialog<RadioChoiceDialog>();
        QVERIFY(d);
        const auto rows = d->findChildren<RadioRow*>();
        QTRY_COMPARE(QApplication::focusWidget(), rows.value(0));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(d);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Dialog);
        QCOMPARE(node->text(QAccessible::Name), T("类型"));
        QVERIFY(node->state().modal);
        auto focusedNodes = [node] {
            QStringList names;
            for (QAccessibleInterface* focused : testsupport::focusedNodesUnder(node))
                names << focused->text(QAccessible::Name);
            return names;
        };
        QCOMPARE(focusedNodes(), QStringList {rows[0]->text()});
        QTest::keyClick(rows[0], Qt::Key_Down);
        QTRY_COMPARE(QApplication::focusWidget(), rows.value(1));
        QCOMPARE(focusedNodes(), QStringList {rows[1]->text()});

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(Navigator::instance().isPopupOpen());
        QVERIFY(d->isVisible());
        QVERIFY(!result.isReady());
        QVERIFY(node->state().modal);
    }

    void dateTextCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("check");
        QTest::addColumn<QDate>("day");
        const int ok = int(DatePickerDialog::TextCheck::Ok);
        const int bad = int(DatePickerDialog::TextCheck::NotADate);
        const int out = int(DatePickerDialog::TextCheck::OutOfRange);
        QTest::newRow("dashes") << "2026-12-03" << ok << QDate(2026, 12, 3);
        QTest::newRow("slashes, blanks around") << " 2026/12/03 " << ok << QDate(2026, 12, 3);
        QTest::newRow("first day") << "2026-01-01" << ok << QDate(2026, 1, 1);
        QTest::newRow("last day") << "2027-03-31" << ok << QDate(2027, 3, 31);
        QTest::newRow("day before the first") << "2025-12-31" << out << QDate();
        QTest::newRow("day after the last") << "2027-04-01" << out << QDate();
        QTest::newRow("no such day") << "2026-02-30" << bad << QDate();
        QTest::newRow("words") << "tomorrow" << bad << QDate();
        QTest::newRow("empty") << "" << bad << QDate();
    }
    void dateTextCheck()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QDate read;
        const auto check = DatePickerDialog::checkText(text, QDate(2026, 1, 1), QDate(2027, 3, 31), &read);
        QTEST(int(check), "check");
        QCOMPARE(read, day);
    }

    // The calendar opens on the initial day kept within the bounds; days outside cannot be chosen.
    void dateCalendarKeepsTheBounds()
    {
        DatePickerOptions options;
        options.first = QDate(2026, 1, 1);
        options.last = QDate(2026, 3, 31);
        options.initial = QDate(2026, 6, 1);
        Future<QVariant> result = DatePickerDialog::show(options);
        auto* calendar = dialog<QCalendarWidget>();
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 31));
        QCOMPARE(calendar->minimumDate(), QDate(2026, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2026, 3, 31));
        calendar->setFocus();
        QTest::keyClick(calendar->focusWidget(), Qt::Key_Left);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 30));
        QTest::keyClick(calendar->focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result().toDate(), QDate(2026, 3, 30));
    }

    // The calendar's month arrows show only a picture: a screen reader hears what they do and the
    // month each leads to, in the display language, and again after the keys turned the page. The
    // table of days is named by the month it shows.
    void dateMonthArrowsAreNamed_data()
    {
        englishAndArabic();
    }
    void dateMonthArrowsAreNamed()
    {
        QFETCH(QString, language);
        const bool rtl = language == QLatin1String("ar");
        toolkit::Translations::instance().setLocale(QLocale(language));
        qApp->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        DatePickerOptions options;
        options.first = QDate(2026, 1, 1);
        options.last = QDate(2026, 12, 31);
        options.initial = QDate(2026, 2, 10);
        DatePickerDialog::show(options);
        DatePickerDialog* d = nullptr;
        QTRY_VERIFY((d = dialog<DatePickerDialog>()) && d->isVisible());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(d);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Dialog);
        QCOMPARE(node->text(QAccessible::Name), T("日期"));
        auto* calendar = dialog<QCalendarWidget>();
        auto arrow = [calendar](const char* name) {
            return QAccessible::queryAccessibleInterface(calendar->findChild<QWidget*>(QLatin1String(name)));
        };
        auto month = [d](int m) { return d->locale().toString(QDate(2026, m, 1), QStringLiteral("MMMM yyyy")); };
        QAccessibleInterface* previous = arrow("qt_calendar_prevmonth");
        QAccessibleInterface* next = arrow("qt_calendar_nextmonth");
        QVERIFY(previous && next);
        QCOMPARE(previous->text(QAccessible::Name), T("上一时段"));
        QCOMPARE(next->text(QAccessible::Name), T("下一时段"));
        QVERIFY(!T("上一时段").contains(QLatin1String("上")) || language == QLatin1String("zh_CN"));
        QCOMPARE(previous->text(QAccessible::Description), month(1));
        QCOMPARE(next->text(QAccessible::Description), month(3));
        QAccessibleInterface* days = QAccessible::queryAccessibleInterface(calendarGrid(d));
        QCOMPARE(days->role(), QAccessible::Table);
        QCOMPARE(days->text(QAccessible::Name), toolkit::spokenText(month(2)));

        calendar->setFocus();
        QTest::keyClick(calendar->focusWidget(), Qt::Key_PageDown);
        QCOMPARE(calendar->monthShown(), 3);
        QCOMPARE(days->text(QAccessible::Name), toolkit::spokenText(month(3)));
        QCOMPARE(arrow("qt_calendar_prevmonth")->text(QAccessible::Description), month(2));
        QCOMPARE(arrow("qt_calendar_nextmonth")->text(QAccessible::Description), month(4));

        // Pressed by keys, each arrow keeps its name and the keyboard, and both tell the month they
        // lead to now.
        const struct {
            const char* arrow;
            Qt::Key key;
            int shown;
        } presses[] = {{"qt_calendar_nextmonth", Qt::Key_Space, 4}, {"qt_calendar_nextmonth", Qt::Key_Return, 5},
                       {"qt_calendar_prevmonth", Qt::Key_Return, 4}, {"qt_calendar_prevmonth", Qt::Key_Space, 3}};
        for (const auto& press : presses) {
            QWidget* pressed = calendar->findChild<QWidget*>(QLatin1String(press.arrow));
            QVERIFY(testsupport::tabUntil(window.get(), [pressed](QWidget* w) { return w == pressed; }));
            QTest::keyClick(pressed, press.key);
            QCOMPARE(calendar->monthShown(), press.shown);
            QCOMPARE(arrow("qt_calendar_prevmonth")->text(QAccessible::Name), T("上一时段"));
            QCOMPARE(arrow("qt_calendar_nextmonth")->text(QAccessible::Name), T("下一时段"));
            QCOMPARE(arrow("qt_calendar_prevmonth")->text(QAccessible::Description), month(press.shown - 1));
            QCOMPARE(arrow("qt_calendar_nextmonth")->text(QAccessible::Description), month(press.shown + 1));
            QVERIFY(pressed->hasFocus());
            QCOMPARE(days->text(QAccessible::Name), toolkit::spokenText(month(press.shown)));
        }
    }

    // A reader moving over the days by the arrows hears each day's whole date in the display
    // language, not its number alone; every day cell of the six weeks, of this month or a
    // neighbouring one, is named so; Return still picks the day the keys are on.
    void dateDaysAreNamedByTheirWholeDate_data()
    {
        englishAndArabic();
    }
    void dateDaysAreNamedByTheirWholeDate()
    {
        QFETCH(QString, language);
        toolkit::Translations::instance().setLocale(QLocale(language));
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        DatePickerOptions options;
        options.first = QDate(2026, 1, 1);
        options.last = QDate(2026, 12, 31);
        options.initial = QDate(2026, 12, 16);
        Future<QVariant> result = DatePickerDialog::show(options);
        DatePickerDialog* d = nullptr;
        QTRY_VERIFY((d = dialog<DatePickerDialog>()) && d->isVisible());
        QTableView* grid = calendarGrid(d);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        const auto wholeDate = [d](const QDate& day) { return toolkit::spokenText(d->locale().toString(day, QLocale::LongFormat)); };
        QVERIFY(wholeDate(QDate(2026, 12, 16)).contains(d->locale().monthName(12)));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(node);
        const auto focusedDay = [node, grid]() -> QString {
            QAccessibleInterface* cell = node->focusChild();
            if (!cell || cell == node || cell->role() != QAccessible::Cell || !cell->state().focused)
                return QStringLiteral("<no day cell focused>");
            // Drawn where the day is: inside the grid, one of its cells.
            const QRect shown(grid->mapToGlobal(QPoint(0, 0)), grid->size());
            if (!shown.contains(cell->rect()) || cell->rect().width() * 5 > shown.width())
                return QStringLiteral("<cell not where a day is>");
            return cell->text(QAccessible::Name);
        };
        QCOMPARE(focusedDay(), wholeDate(QDate(2026, 12, 16)));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(focusedDay(), wholeDate(QDate(2026, 12, 23)));
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(focusedDay(), wholeDate(QDate(2026, 12, 9)));

        // December 2026 begins on a Tuesday and ends on a Thursday: its six weeks show days of
        // November and January around its own 31.
        QStringList names;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* cell = node->child(i); cell && cell->role() == QAccessible::Cell)
                names << cell->text(QAccessible::Name);
        QCOMPARE(names.size(), 42);
        for (const QDate& day : {QDate(2026, 11, 30), QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2027, 1, 1)})
            QVERIFY2(names.contains(wholeDate(day)), qPrintable(wholeDate(day)));
        for (const QString& name : std::as_const(names)) {
            bool bare = false;
            name.toInt(&bare);
            QVERIFY2(!name.isEmpty() && !bare, qPrintable(name));
        }

        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result().toDate(), QDate(2026, 12, 9));
    }

    // The days the range leaves out are drawn dim and take no click: a reader finds them disabled,
    // with no press action, and the days of the range enabled; a press on a left-out day chooses
    // nothing.
    void dateDaysOutsideTheRangeAreDisabled()
    {
        DatePickerOptions options;
        options.first = QDate(2026, 12, 5);
        options.last = QDate(2026, 12, 20);
        options.initial = QDate(2026, 12, 16);
        Future<QVariant> result = DatePickerDialog::show(options);
        DatePickerDialog* d = nullptr;
        QTRY_VERIFY((d = dialog<DatePickerDialog>()) && d->isVisible());
        QTableView* grid = calendarGrid(d);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(node);
        const auto wholeDate = [d](const QDate& day) { return toolkit::spokenText(d->locale().toString(day, QLocale::LongFormat)); };
        QHash<QString, QAccessibleInterface*> cells;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* cell = node->child(i); cell && cell->role() == QAccessible::Cell)
                cells.insert(cell->text(QAccessible::Name), cell);
        for (const QDate& day : {QDate(2026, 11, 30), QDate(2026, 12, 4), QDate(2026, 12, 21), QDate(2027, 1, 2)}) {
            QAccessibleInterface* cell = cells.value(wholeDate(day));
            QVERIFY2(cell, qPrintable(wholeDate(day)));
            QVERIFY2(cell->state().disabled, qPrintable(wholeDate(day)));
            QVERIFY(cell->actionInterface()->actionNames().isEmpty());
        }
        for (const QDate& day : {QDate(2026, 12, 5), QDate(2026, 12, 16), QDate(2026, 12, 20)}) {
            QAccessibleInterface* cell = cells.value(wholeDate(day));
            QVERIFY2(cell, qPrintable(wholeDate(day)));
            QVERIFY2(!cell->state().disabled, qPrintable(wholeDate(day)));
            QVERIFY(cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
        cells.value(wholeDate(QDate(2026, 12, 21)))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        cells.value(wholeDate(QDate(2026, 12, 18)))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result().toDate(), QDate(2026, 12, 18));
    }

    // Typed days: a wrong text or a day outside shows its error and keeps the dialog; a good one closes it.
    void dateTextEntry()
    {
        DatePickerOptions options;
        options.first = QDate(2026, 1, 1);
        options.last = QDate(2026, 3, 31);
        options.initial = QDate(2026, 2, 10);
        Future<QVariant> result = DatePickerDialog::show(options);
        auto* d = dialog<DatePickerDialog>();
        QTRY_VERIFY(d->isVisible());
        QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("datePickerMode")), Qt::LeftButton);
        QVERIFY(d->isTextEntry());
        auto* text = d->findChild<toolkit::TextField*>(QStringLiteral("datePickerText"));
        QCOMPARE(text->text(), QStringLiteral("2026-02-10"));
        auto* error = d->findChild<QLabel*>(QStringLiteral("datePickerError"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"));
        const std::vector<std::pair<QString, QString>> wrong {{"2026-13-01", T("日期时间有误")}, {"2026-04-01", T("日期时间有误1")}};
        for (const auto& [typed, message] : wrong) {
            text->selectAll();
            QTest::keyClicks(text, typed);
            QTest::mouseClick(ok, Qt::LeftButton);
            QCOMPARE(error->text(), message);
            QVERIFY(Navigator::instance().isPopupOpen());
        }
        testsupport::saveScreenshot(*window, QStringLiteral("date_picker_text_entry"));
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("2026/03/05"));
        QVERIFY(error->text().isEmpty());  // typing again clears the error
        QTest::keyClick(text, Qt::Key_Return);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result().toDate(), QDate(2026, 3, 5));
    }

    // A refused typed day describes the field by its message while the field keeps the keys; the
    // next keys take the message away and the pattern describes the field again.
    void dateTextErrorDescribesTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("messageKey");
        QTest::newRow("no such month or day") << "2026-13-45" << "日期时间有误";
        QTest::newRow("words") << "soon" << "日期时间有误";
        QTest::newRow("after the last day") << "2026-04-01" << "日期时间有误1";
        QTest::newRow("before the first day") << "2025-12-31" << "日期时间有误1";
    }
    void dateTextErrorDescribesTheField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, messageKey);
        DatePickerOptions options;
        options.first = QDate(2026, 1, 1);
        options.last = QDate(2026, 3, 31);
        options.initial = QDate(2026, 2, 10);
        DatePickerDialog::show(options);
        DatePickerDialog* d = nullptr;
        QTRY_VERIFY((d = dialog<DatePickerDialog>()) && d->isVisible());
        QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("datePickerMode")), Qt::LeftButton);
        auto* text = d->findChild<toolkit::TextField*>(QStringLiteral("datePickerText"));
        QTRY_VERIFY(text->hasFocus());
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(text);
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Description), QStringLiteral("yyyy-MM-dd"));
        text->selectAll();
        QTest::keyClicks(text, typed);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("datePickerError"))->text(), tr_(messageKey));
        QCOMPARE(field->text(QAccessible::Description), tr_(messageKey));
        QVERIFY(text->hasFocus());
        QVERIFY(field->state().focused);
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(field->text(QAccessible::Description), QStringLiteral("yyyy-MM-dd"));
        QVERIFY(d->findChild<QLabel*>(QStringLiteral("datePickerError"))->text().isEmpty());
    }

    void dateCancelGivesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << "cancel";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("tap outside") << "outside";
    }
    void dateCancelGivesNothing()
    {
        QFETCH(QString, how);
        DatePickerOptions options;
        options.first = QDate(2026, 1, 1);
        options.last = QDate(2026, 3, 31);
        options.initial = QDate(2026, 2, 10);
        Future<QVariant> result = DatePickerDialog::show(options);
        auto* d = dialog<DatePickerDialog>();
        QTRY_VERIFY(d->isVisible());
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        else if (how == QLatin1String("esc"))
            Navigator::instance().escape();
        else
            QTest::mouseClick(barrier(), Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(result.isReady());
        QVERIFY(!result.result().isValid());
    }

    // A tap inside a dialog that a tap outside closes, on a part that takes no tap (the headline,
    // the card's margin, a radio dialog's title), leaves it open with what was picked in it.
    void tapInsideKeepsTheDialog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("date picker") << "date";
        QTest::newRow("radio choice") << "radio";
    }
    void tapInsideKeepsTheDialog()
    {
        QFETCH(QString, kind);
        const bool date = kind == QLatin1String("date");
        Future<QVariant> result = date ? DatePickerDialog::show({QDate(2026, 1, 1), QDate(2026, 3, 31), QDate(2026, 2, 10)})
                                       : RadioChoiceDialog::show(typeChoice(true));
        QWidget* card = nullptr;
        QTRY_VERIFY((card = date ? static_cast<QWidget*>(dialog<DatePickerDialog>()) : dialog<RadioChoiceDialog>()) && card->isVisible());
        QVERIFY(testsupport::waitForStillness(*window));
        QWidget* title = nullptr;
        if (date) {
            QVERIFY(clickDayCell(calendarGrid(card), QStringLiteral("12")));
            title = card->findChild<QLabel*>(QStringLiteral("datePickerHeadline"));
        } else {
            for (QLabel* label : card->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == T("类型"))
                    title = label;
        }
        QVERIFY(title);
        QTest::mouseClick(title, Qt::LeftButton);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(2, card->height() / 2));
        QVERIFY(!result.isReady());
        QVERIFY(Navigator::instance().isPopupOpen());
        if (date) {
            QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
            QTRY_VERIFY(result.isReady());
            QCOMPARE(result.result().toDate(), QDate(2026, 2, 12));
        } else {
            QTest::mouseClick(barrier(), Qt::LeftButton, {}, QPoint(2, 2));
            QTRY_VERIFY(result.isReady() && !result.result().isValid());
        }
    }

    // The calendar as drawn in each display language, in a window that still has the computer's
    // language (English with a Monday week): the highlighted cell holds the day that Confirm
    // returns and the headline names it, the weekday row starts on Sunday in every language, as
    // the range calendars' weeks, and month and weekday names are the language's, every one drawn
    // whole, with the digits in 0-9 (no region of Burmese writes them: its names stay Burmese);
    // every day and weekday name drawn in one colour, the weekend's too; the same after reopening
    // on a picked day.
    void dateCalendarShowsTheReturnedDay_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
        QTest::newRow("de") << "de";
        QTest::newRow("zh_CN") << "zh_CN";
        QTest::newRow("ja") << "ja";
        QTest::newRow("my") << "my";
        QTest::newRow("km") << "km";
    }
    void dateCalendarShowsTheReturnedDay()
    {
        QFETCH(QString, language);
        window->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        auto& translations = toolkit::Translations::instance();
        translations.setLocale(toolkit::LocaleTag::fromName(language));
        LocaleEnvironment::apply(translations.locale());
        const auto restore = qScopeGuard([&translations] {
            translations.setLocale(QLocale(QLocale::English));
            LocaleEnvironment::apply(QLocale::c());
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
        const QLocale names = translations.locale();
        const auto written = [&names](const QDate& day) {
            QString text = names.toString(day, QLocale::LongFormat);
            for (QChar& c : text)
                if (c.isDigit())
                    c = QChar(u'0' + c.digitValue());
            return text;
        };

        DatePickerOptions options;
        options.first = QDate(2026, 1, 1);
        options.last = QDate(2026, 12, 31);
        options.initial = QDate(2026, 12, 14);
        for (int opening = 0; opening < 2; ++opening) {
            Future<QVariant> result = DatePickerDialog::show(options);
            DatePickerDialog* d = nullptr;  // looked up again until the one closed before is gone
            QTRY_VERIFY((d = dialog<DatePickerDialog>()) && d->isVisible());
            QVERIFY(testsupport::waitForStillness(*window));
            QTableView* grid = calendarGrid(d);
            QVERIFY(grid);
            auto* headline = d->findChild<QLabel*>(QStringLiteral("datePickerHeadline"));
            QCOMPARE(highlightedDayText(grid), QString::number(options.initial.day()));
            QCOMPARE(headline->text(), written(options.initial));
            // Every day drawn alike, from the weekday names above them to the days themselves: a
            // Sunday and a Saturday (the first and the last column) in the colour of a Wednesday.
            const QImage days = grid->viewport()->grab().toImage();
            for (const int row : {0, 3}) {
                const auto inkAt = [&](int column) { return inkOfCell(days, grid->visualRect(grid->model()->index(row, column))); };
                const QColor wednesday = inkAt(3);
                for (const int column : {0, 6}) {
                    const QColor weekend = inkAt(column);
                    const int apart = std::abs(weekend.red() - wednesday.red()) + std::abs(weekend.green() - wednesday.green())
                                      + std::abs(weekend.blue() - wednesday.blue());
                    QVERIFY2(apart <= 60, qPrintable(QStringLiteral("row %1 column %2 drawn %3, a Wednesday %4")
                                                         .arg(row).arg(column).arg(weekend.name(), wednesday.name())));
                }
            }
            const QString sunday = grid->model()->index(0, 0).data(Qt::DisplayRole).toString();
            QVERIFY2(sunday == names.dayName(Qt::Sunday, QLocale::ShortFormat)
                         || sunday == names.standaloneDayName(Qt::Sunday, QLocale::NarrowFormat),
                     qPrintable(sunday));
            auto* month = d->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY(month && month->text() == names.standaloneMonthName(12));
            // Every word whole, every figure in 0-9, as drawn; so too in a wide window and back, and
            // with the year being typed.
            // (The year being typed has a test of its own room.)
            const auto wholeIn0to9 = [&](const QWidget* apart = nullptr) {
                QStringList drawn;
                QStringList faults;
                // A text that mixes scripts ("12月") is painted as one run per font: runs that
                // continue one another on a line of one widget are read as one text.
                const testsupport::DrawnText* previous = nullptr;
                for (const testsupport::DrawnText& run : testsupport::drawnTexts(d)) {
                    const bool continues = previous && previous->widget == run.widget
                        && previous->box.top() == run.box.top() && std::abs(previous->box.right() + 1 - run.box.left()) <= 1;
                    previous = &run;
                    if (apart && (run.widget == apart || apart->isAncestorOf(run.widget)))
                        continue;
                    if (testsupport::inkCut(run) || run.text.contains(QChar(0x2026)))
                        faults << QStringLiteral("cut: ") + run.text;
                    for (const QChar c : run.text)
                        if (c.isDigit() && c.unicode() >= 0x80)
                            faults << QStringLiteral("digits: ") + run.text;
                    if (continues && !drawn.isEmpty())
                        drawn.last() += run.text.trimmed();
                    else
                        drawn << run.text.trimmed();
                }
                for (const QString& shown : {QStringLiteral("31"), names.standaloneMonthName(12)})
                    if (!drawn.contains(shown))
                        faults << shown + QStringLiteral(" not in: ") + drawn.join(QLatin1Char('|'));
                return faults.join(QLatin1Char('\n'));
            };
            QString faults = wholeIn0to9();
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
            auto* year = d->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
            QVERIFY(year && year->text() == QStringLiteral("2026"));
            if (opening == 0) {
                for (const int width : {1400, 430}) {
                    window->resize(width, 800);
                    QVERIFY(testsupport::waitForStillness(*window));
                    faults = wholeIn0to9();
                    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(width) + QLatin1Char(' ') + faults));
                }
                QTest::mouseClick(year, Qt::LeftButton);
                auto* yearField = d->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
                QTRY_VERIFY(yearField && yearField->isVisible());
                QVERIFY(testsupport::waitForStillness(*window));
                faults = wholeIn0to9(yearField);
                QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("year typed: ") + faults));
                QTest::keyClick(yearField, Qt::Key_Return);
                QTRY_VERIFY(year->isVisible());
                QTRY_COMPARE(year->text(), QStringLiteral("2026"));
            }
            if (opening == 0) {
                // The days stay where they are under the pointer whatever the new headline's length
                // or its month's marks, in this month and another.
                const QPoint daysAt = grid->mapTo(d, QPoint(0, 0));
                QVERIFY(clickDayCell(grid, QStringLiteral("11")));
                QTest::keyClick(grid, Qt::Key_PageUp);
                QVERIFY(clickDayCell(grid, QStringLiteral("12")));
                QVERIFY(testsupport::waitForStillness(*window));
                QCOMPARE(grid->mapTo(d, QPoint(0, 0)), daysAt);
                QTest::keyClick(grid, Qt::Key_PageDown);
                QVERIFY(clickDayCell(grid, QStringLiteral("10")));
                QVERIFY(testsupport::waitForStillness(*window));
                QCOMPARE(grid->mapTo(d, QPoint(0, 0)), daysAt);
                QCOMPARE(highlightedDayText(grid), QStringLiteral("10"));
                QCOMPARE(headline->text(), written(QDate(2026, 12, 10)));
                // Its lines, as drawn, break between the date's words, never inside one (a Burmese
                // weekday's syllables, a Chinese or Japanese weekday's name: "星期" | "四").
                const auto [text, wordStarts] = dateWords(names, QDate(2026, 12, 10));
                QCOMPARE(text, written(QDate(2026, 12, 10)));
                // (A right-to-left line's runs are drawn in the order they are read, which the
                // lines as drawn do not give back: Arabic is left out.)
                if (language != QLatin1String("ar")) {
                    const QStringList lines = testsupport::linesDrawnBy(headline);
                    const QStringList faults = testsupport::lineBreakFaults(testsupport::BreakRule::Words, text, lines, nullptr, wordStarts);
                    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\nlines: ") + lines.join(QStringLiteral(" | "))));
                }
            }
            testsupport::saveScreenshot(*window, QStringLiteral("date_picker_%1_%2").arg(language).arg(opening));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
            QTRY_VERIFY(result.isReady());
            QCOMPARE(result.result().toDate(), QDate(2026, 12, 10));
            options.initial = result.result().toDate();
        }
    }

    // Paging through a year in Arabic, the calendar's month button and the headline name each month
    // as the Arabic message table does ("一月" reads "يناير"), with the days in 0-9.
    void dateCalendarNamesTheMonthsAsTheTableDoes()
    {
        auto& translations = toolkit::Translations::instance();
        translations.setLocale(toolkit::LocaleTag::fromName(QStringLiteral("ar")));
        LocaleEnvironment::apply(translations.locale());
        const auto restore = qScopeGuard([&translations] {
            translations.setLocale(QLocale(QLocale::English));
            LocaleEnvironment::apply(QLocale::c());
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
        const char* const monthKeys[] = {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
        QCOMPARE(T("一月"), QStringLiteral("يناير"));

        DatePickerDialog* d = nullptr;
        Future<QVariant> result = showYear2026(QDate(2026, 1, 14), d);
        QVERIFY(d);
        QTableView* grid = calendarGrid(d);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        auto* month = d->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        auto* headline = d->findChild<QLabel*>(QStringLiteral("datePickerHeadline"));
        QVERIFY(month && headline);
        for (int i = 0; i < 12; ++i) {
            const QString name = T(monthKeys[i]);
            QTRY_COMPARE(month->text(), name);
            QVERIFY2(headline->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).contains(name + QStringLiteral(" 2026")), qPrintable(headline->text()));
            QVERIFY2(headline->text().contains(QStringLiteral("14")), qPrintable(headline->text()));
            if (i == 0)
                testsupport::saveScreenshot(*window, QStringLiteral("date_picker_ar_january"));
            QTest::keyClick(grid, Qt::Key_PageDown);
        }
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        QTRY_VERIFY(result.isReady());
    }

    // The calendar's month controls by keys: Tab stops between the switch to typing and the
    // days, in the order they stand (right to left in Arabic), each named in the display language
    // and rung while the keyboard is on it. Return and Space work them: the arrows turn the month,
    // the month button opens the months, the year button takes a typed year and keeps the keys.
    void dateMonthControlsByKeys_data()
    {
        englishAndArabic();
    }
    void dateMonthControlsByKeys()
    {
        QFETCH(QString, language);
        const auto restore = inLanguage(language);
        const bool rtl = language == QLatin1String("ar");
        QCOMPARE(qApp->layoutDirection() == Qt::RightToLeft, rtl);
        DatePickerDialog* d = nullptr;
        Future<QVariant> result = showPicker({QDate(2025, 1, 1), QDate(2026, 12, 31), QDate(2026, 6, 10)}, d);
        QVERIFY(d);
        auto* calendar = d->findChild<QCalendarWidget*>();
        QTableView* grid = calendarGrid(d);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        const auto part = [d](const char* name) { return d->findChild<QToolButton*>(QLatin1String(name)); };
        QToolButton* previous = part("qt_calendar_prevmonth");
        QToolButton* month = part("qt_calendar_monthbutton");
        QToolButton* year = part("qt_calendar_yearbutton");
        QToolButton* next = part("qt_calendar_nextmonth");
        QVERIFY(previous && month && year && next);
        const QList<QWidget*> controls = {previous, month, year, next};
        const QStringList names = {T("上一时段"), T("月"), QStringLiteral("2026"), T("下一时段")};
        QList<QImage> plain;
        for (QWidget* control : controls)
            plain << testsupport::shownPixels(control);

        const auto focused = [] { return QApplication::focusWidget(); };
        QWidget* modeSwitch = d->findChild<QWidget*>(QStringLiteral("datePickerMode"));
        QVERIFY(testsupport::tabUntil(window.get(), [modeSwitch](QWidget* w) { return w == modeSwitch; }));
        for (int i = 0; i < int(controls.size()); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QWidget* control = controls[i];
            QCOMPARE(focused(), control);
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
            QCOMPARE(node->text(QAccessible::Name), names[i]);
            QVERIFY(node->state().focused);
            const QImage rung = testsupport::shownPixels(control);
            const testsupport::FocusMark mark = testsupport::focusMark(plain[i], rung);
            QVERIFY2(testsupport::pixelsStandingOut(plain[i], rung) >= control->width() && mark.contrast >= 3,
                     qPrintable(QStringLiteral("%1: %2 pixels, %3").arg(names[i]).arg(mark.pixels).arg(mark.contrast)));
            if (i > 0) {
                const int here = testsupport::placeInWindow(control).center().x();
                const int before = testsupport::placeInWindow(controls[i - 1]).center().x();
                QVERIFY2(rtl ? here < before : here > before, qPrintable(names[i]));
            }
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(month)->text(QAccessible::Description), month->text());
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(grid));

        // The arrows: Space on the next month, Return on the previous one.
        QTest::keyClick(grid, Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget*>(next));
        QTest::keyClick(next, Qt::Key_Space);
        QCOMPARE(calendar->monthShown(), 7);
        QCOMPARE(QAccessible::queryAccessibleInterface(month)->text(QAccessible::Description), month->text());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget*>(previous));
        QTest::keyClick(previous, Qt::Key_Return);
        QCOMPARE(calendar->monthShown(), 6);
        QVERIFY(!result.isReady());

        // The month button's menu, opened by Return: the keys go down it to January and take it.
        QTest::keyClick(previous, Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(month));
        QString menuMonths;
        QTimer::singleShot(0, d, [&menuMonths] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            const QList<QAction*> months = menu->actions();
            for (int i = 0; i < 13 && menu->activeAction() != months.first(); ++i)
                QTest::keyClick(menu, Qt::Key_Up);
            menuMonths = menu->activeAction() ? menu->activeAction()->text() : QString();
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(month, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(calendar->monthShown(), 1);
        QCOMPARE(menuMonths, month->text());
        // The window takes the keys back from the closed menu, as a desktop hands them back (the
        // offscreen platform leaves the menu the active window); they are on the month button.
        QApplication::setActiveWindow(window.get());
        QTRY_COMPARE(focused(), static_cast<QWidget*>(month));

        // The year button: a year typed and taken by Return, the keys back on the button; Esc
        // leaves the year shown as it was. Neither key closes the dialog or turns the month.
        QTest::keyClick(month, Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(year));
        QTest::keyClick(year, Qt::Key_Return);
        QWidget* yearEdit = nullptr;
        QTRY_VERIFY((yearEdit = focused()) && yearEdit != year && yearEdit->isVisible());
        QTest::keyClicks(yearEdit, QStringLiteral("2025"));
        QTest::keyClick(yearEdit, Qt::Key_Return);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(year));
        QCOMPARE(calendar->yearShown(), 2025);
        QCOMPARE(calendar->monthShown(), 1);
        QCOMPARE(year->text(), QStringLiteral("2025"));
        QTest::keyClick(year, Qt::Key_Space);
        QTRY_VERIFY(focused() == yearEdit && yearEdit->isVisible());
        QTest::keyClicks(yearEdit, QStringLiteral("2026"));
        QTest::keyClick(yearEdit, Qt::Key_Escape);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(year));
        QCOMPARE(calendar->yearShown(), 2025);
        QCOMPARE(calendar->monthShown(), 1);
        QVERIFY(!result.isReady());
        QVERIFY(d->isVisible());
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        QTRY_VERIFY(result.isReady());
    }

    // The field that takes a typed year is read as the year it shows, as the year button it
    // stands in for is, and follows the year the arrows step it to.
    void dateYearFieldIsNamedByItsYear_data()
    {
        englishAndArabic();
    }
    void dateYearFieldIsNamedByItsYear()
    {
        QFETCH(QString, language);
        const auto restore = inLanguage(language);
        DatePickerDialog* d = nullptr;
        Future<QVariant> result = showPicker({QDate(2025, 1, 1), QDate(2026, 12, 31), QDate(2026, 6, 10)}, d);
        QVERIFY(d);
        auto* year = d->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        QVERIFY(year);
        year->setFocus(Qt::TabFocusReason);
        QTest::keyClick(year, Qt::Key_Return);
        auto* yearField = d->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(yearField);
        QTRY_VERIFY(QApplication::focusWidget() == yearField && yearField->isVisible());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(yearField);
        QVERIFY(node);
        const QString shown = year->text();
        QCOMPARE(node->text(QAccessible::Name), shown);
        QCOMPARE(yearField->value(), 2026);
        QVERIFY(node->state().focused);
        QTest::keyClick(yearField, Qt::Key_Down);
        QCOMPARE(yearField->value(), 2025);
        QCOMPARE(node->text(QAccessible::Name), yearField->text());
        QVERIFY(node->text(QAccessible::Name) != shown);
        QTest::keyClick(yearField, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(year));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        QTRY_VERIFY(result.isReady());
    }

    // The field that takes a typed year keeps its digits whole and clear of the keyboard's ring and
    // of its step arrows, in English and in Arabic (the arrows on the left), phone and wide, and
    // leaves the month beside it uncovered.
    void dateYearFieldHasRoom_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::newRow("en phone") << "en" << 430;
        QTest::newRow("ar phone") << "ar" << 430;
        QTest::newRow("en wide") << "en" << 1000;
        QTest::newRow("ar wide") << "ar" << 1000;
    }
    void dateYearFieldHasRoom()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        const auto restore = inLanguage(language);
        const bool rtl = language == QLatin1String("ar");
        window->resize(width, width > 600 ? 620 : 800);
        DatePickerDialog* d = nullptr;
        Future<QVariant> result = showPicker({QDate(2025, 1, 1), QDate(2026, 12, 31), QDate(2026, 6, 10)}, d);
        QVERIFY(d);
        auto* year = d->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        auto* month = d->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(year && month);
        QVERIFY(testsupport::tabUntil(window.get(), [year](QWidget* w) { return w == year; }));
        QTest::keyClick(year, Qt::Key_Return);
        auto* field = d->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(field);
        QTRY_VERIFY(QApplication::focusWidget() == field && field->isVisible());
        QVERIFY(!testsupport::placeInWindow(field).intersects(testsupport::placeInWindow(month)));

        // The digits: what typing the year into the emptied field adds (with the caret, before
        // and after them).
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTRY_VERIFY(field->text().isEmpty());
        const QImage bare = testsupport::shownPixels(field);
        QTest::keyClicks(field, QStringLiteral("2026"));
        QCOMPARE(field->text(), QStringLiteral("2026"));
        const QImage plain = testsupport::shownPixels(field);
        QRect digits;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != bare.pixel(x, y))
                    digits |= QRect(x, y, 1, 1);
        QVERIFY(digits.isValid());
        QVERIFY2(digits.width() >= field->fontMetrics().horizontalAdvance(QStringLiteral("2026")) - 2, qPrintable(QString::number(digits.width())));
        // The step arrows: what stands out from the field's paper beside the digits, inside the
        // ring's band.
        const QColor paper = bare.pixelColor(digits.center());
        const int ring = int(toolkit::FocusRing::width);
        QRect arrows;
        for (int y = ring; y < plain.height() - ring; ++y)
            for (int x = ring; x < plain.width() - ring; ++x)
                if ((rtl ? x < digits.left() : x > digits.right())
                    && testsupport::contrastRatio(plain.pixelColor(x, y), paper) >= 1.5)
                    arrows |= QRect(x, y, 1, 1);
        QVERIFY(arrows.isValid());
        // Off the ring by a gap, as far in as every ringed control keeps its content, and apart
        // from the arrows by a gap as well.
        const int least = toolkit::FocusRing::contentInset - ring;
        const int fromRing = rtl ? plain.width() - ring - 1 - digits.right() : digits.left() - ring;
        const int fromArrows = rtl ? digits.left() - arrows.right() - 1 : arrows.left() - digits.right() - 1;
        QVERIFY2(fromRing >= least && fromArrows >= least,
                 qPrintable(QStringLiteral("%1 columns from the ring, %2 from the arrows").arg(fromRing).arg(fromArrows)));

        QTest::keyClick(field, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(year));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        QTRY_VERIFY(result.isReady());
    }

    // The month button's menu arrow stands apart from the month's name, by a band of the bar's
    // own colour, as wide in Arabic (the arrow on the left, beside the name's last letter) as
    // in English.
    void dateMonthMenuArrowStandsApart()
    {
        QList<QPair<int, int>> english;
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
            const auto restore = inLanguage(language);
            const bool rtl = language == QLatin1String("ar");
            DatePickerDialog* d = nullptr;
            Future<QVariant> result = showYear2026(QDate(2026, 6, 10), d);
            QVERIFY(d);
            auto* month = d->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY(month);
            const QImage drawn = testsupport::shownPixels(month);
            const QList<QPair<int, int>> runs = inkRuns(drawn, rtl);
            QVERIFY2(runs.size() >= 2, qPrintable(language));
            if (!rtl)
                english = runs;
            // The arrow alone in its run (no wider than in English), then a gap before the name.
            QVERIFY2(runs[0].second <= english[0].second, qPrintable(language));
            const int gap = runs[1].first - (runs[0].first + runs[0].second);
            const int englishGap = english[1].first - (english[0].first + english[0].second);
            QVERIFY2(gap >= 2 && gap >= englishGap - 1, qPrintable(QStringLiteral("%1: %2").arg(language).arg(gap)));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
            QTRY_VERIFY(result.isReady());
            QTRY_VERIFY(!dialog<DatePickerDialog>());
        }
    }

    // The month button's menu arrow lies inside the keyboard's ring, apart from it on every side,
    // in Arabic (the arrow on the left) as in English.
    void dateMonthMenuArrowInsideTheRing_data()
    {
        englishAndArabic();
    }
    void dateMonthMenuArrowInsideTheRing()
    {
        QFETCH(QString, language);
        const auto restore = inLanguage(language);
        const bool rtl = language == QLatin1String("ar");
        DatePickerDialog* d = nullptr;
        Future<QVariant> result = showYear2026(QDate(2026, 12, 16), d);
        QVERIFY(d);
        auto* month = d->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month && !month->hasFocus());
        const QImage plain = testsupport::shownPixels(month);
        QVERIFY(testsupport::tabUntil(window.get(), [month](QWidget* w) { return w == month; }));
        const QImage rung = testsupport::shownPixels(month);
        const QRect arrow = menuArrowBox(plain, rtl);
        QVERIFY(arrow.isValid());
        // The ring: every pixel the keyboard changed.
        QRect ring;
        int nearArrow = 0;
        const int room = 2;
        const QRect apart = arrow.adjusted(-room, -room, room, room);
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (testsupport::contrastRatio(plain.pixelColor(x, y), rung.pixelColor(x, y)) >= 1.2) {
                    ring |= QRect(x, y, 1, 1);
                    nearArrow += apart.contains(x, y);
                }
        QVERIFY(ring.contains(apart, true));
        QVERIFY2(nearArrow == 0, qPrintable(QStringLiteral("%1 pixels of the ring within %2 of the arrow at %3,%4 %5x%6 in %7x%8")
                                                .arg(nearArrow).arg(room).arg(arrow.x()).arg(arrow.y())
                                                .arg(arrow.width()).arg(arrow.height()).arg(plain.width()).arg(plain.height())));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        QTRY_VERIFY(result.isReady());
    }

    // The month button's menu, open, to a screen reader: a menu of the twelve months, each an
    // item named as the menu shows it, opened on the month the calendar shows, which is the
    // focused item; an arrow key moves the focus on from it.
    void dateMonthMenuIsReadItemByItem_data()
    {
        englishAndArabic();
    }
    void dateMonthMenuIsReadItemByItem()
    {
        QFETCH(QString, language);
        const auto restore = inLanguage(language);
        auto [d, calendar, month, result] = keysOnJuneMonthButton();
        QVERIFY(month);

        struct Item {
            QString name;
            QAccessible::Role role;
            bool focused;
        };
        struct Seen {
            QAccessible::Role role = QAccessible::NoRole;
            QList<Item> items;
            int drawnHighlighted = -1;  // the one item the menu draws filled with the highlight
        };
        // The menu's node and items, read while it is open.
        const auto read = [](QMenu* menu) {
            Seen seen;
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
            if (!node)
                return seen;
            seen.role = node->role();
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface* item = node->child(i))
                    seen.items.append({item->text(QAccessible::Name), item->role(), bool(item->state().focused)});
            const QImage drawn = menu->grab().toImage();
            const QColor highlight = menu->palette().color(QPalette::Active, QPalette::Highlight);
            const QList<QAction*> actions = menu->actions();
            for (int i = 0; i < actions.size(); ++i) {
                const QRect box = menu->actionGeometry(actions[i]);
                int filled = 0;
                for (int y = box.top(); y <= box.bottom(); ++y)
                    for (int x = box.left(); x <= box.right(); ++x)
                        filled += testsupport::contrastRatio(drawn.pixelColor(x, y), highlight) < 1.1;
                if (filled * 2 > box.width() * box.height())
                    seen.drawnHighlighted = seen.drawnHighlighted == -1 ? i : -2;
            }
            return seen;
        };
        Seen opened;
        Seen afterDown;
        QPointer<QMenu> shown;
        QTimer::singleShot(0, d, [&] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!shown)
                return;
            opened = read(shown);
            QTest::keyClick(shown, Qt::Key_Down);
            afterDown = read(shown);
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        QTest::keyClick(month, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(shown);

        QCOMPARE(opened.role, QAccessible::PopupMenu);
        QCOMPARE(opened.items.size(), 12);
        for (int i = 0; i < 12; ++i) {
            const Item& item = opened.items[i];
            QCOMPARE(item.role, QAccessible::MenuItem);
            QCOMPARE(item.name, calendar->locale().standaloneMonthName(i + 1, QLocale::LongFormat));
            QVERIFY2(item.focused == (i == 5), qPrintable(item.name));
        }
        QCOMPARE(opened.drawnHighlighted, 5);
        // Down from June lands on July, which is focused then. (The menu tells a listening reader
        // of each item the arrows reach itself; the test's platform has no reader to tell.)
        QCOMPARE(afterDown.items.size(), 12);
        for (int i = 0; i < 12; ++i)
            QVERIFY2(afterDown.items[i].focused == (i == 6), qPrintable(afterDown.items[i].name));
        QCOMPARE(afterDown.drawnHighlighted, 6);
        QCOMPARE(calendar->monthShown(), 6);

        QApplication::setActiveWindow(window.get());
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        QTRY_VERIFY(result.isReady());
    }

    // The month button's menu, opened by keys, in the window's tree as a reader walks it: under
    // the month button, which reads as open, a menu of the months whose highlighted month is the
    // one focused node. Tab and Shift+Tab close it as Esc does, the month unchanged and the month
    // button, closed, the one focused node again; Return takes the highlighted month.
    void dateMonthMenuKeysAndTree_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("closingKey");
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("%s, Tab", language) << QString::fromLatin1(language) << int(Qt::Key_Tab);
            QTest::addRow("%s, Shift+Tab", language) << QString::fromLatin1(language) << int(Qt::Key_Backtab);
            QTest::addRow("%s, Esc", language) << QString::fromLatin1(language) << int(Qt::Key_Escape);
        }
    }
    void dateMonthMenuKeysAndTree()
    {
        QFETCH(QString, language);
        QFETCH(int, closingKey);
        const auto restore = inLanguage(language);
        auto [d, calendar, month, result] = keysOnJuneMonthButton();
        QVERIFY(month);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(month);
        const QString june = calendar->locale().standaloneMonthName(6, QLocale::LongFormat);
        const QString july = calendar->locale().standaloneMonthName(7, QLocale::LongFormat);

        struct Open {
            bool shown = false;
            QList<QAccessibleInterface*> focused;  // from the window down
            QAccessible::Role menuRole = QAccessible::NoRole;
            QString menuName;
            QStringList items;
            bool underButton = false;
            bool buttonExpanded = false;
            bool leftOpen = false;  // still open after the keys
        };
        // Opens the months with Return on the month button, reads them and presses `keys` in them.
        const auto openMonths = [&](const QList<Qt::Key>& keys) {
            Open open;
            QTimer::singleShot(0, d, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                open.shown = true;
                open.focused = testsupport::focusedNodesUnder(root);
                open.buttonExpanded = button->state().expanded;
                for (int i = 0; i < button->childCount(); ++i) {
                    QAccessibleInterface* child = button->child(i);
                    if (!child || child->object() != menu)
                        continue;
                    open.underButton = true;
                    open.menuRole = child->role();
                    open.menuName = child->text(QAccessible::Name);
                    for (int j = 0; j < child->childCount(); ++j)
                        open.items << child->child(j)->text(QAccessible::Name);
                }
                for (Qt::Key key : keys)
                    QTest::keyClick(menu, key);
                // Closed by the keys, or by the test so that it goes on.
                open.leftOpen = menu->isVisible();
                if (open.leftOpen)
                    menu->hide();
            });
            QTest::keyClick(month, Qt::Key_Return);
            return open;
        };
        const auto keysBackOnTheButton = [&] {
            // The window takes the keys back from the closed menu, as a desktop hands them back
            // (the offscreen platform leaves the menu the active window).
            QApplication::setActiveWindow(window.get());
            return QTest::qWaitFor([&] { return QApplication::focusWidget() == month; }, testsupport::waitMs(20000));
        };

        {
            const Open open = openMonths({Qt::Key_Down, Qt::Key(closingKey)});
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QVERIFY(open.shown);
            QVERIFY(!open.leftOpen);
            QCOMPARE(calendar->monthShown(), 6);
            QVERIFY(open.underButton);
            QVERIFY(open.buttonExpanded);
            QCOMPARE(open.menuRole, QAccessible::PopupMenu);
            QCOMPARE(open.menuName, T("月"));
            QCOMPARE(open.items.size(), 12);
            QCOMPARE(open.items.at(5), june);
            QVERIFY2(open.focused.size() == 1, qPrintable(testsupport::describedNodes(open.focused)));
            QCOMPARE(open.focused.first()->role(), QAccessible::MenuItem);
            QCOMPARE(open.focused.first()->text(QAccessible::Name), june);
            QCOMPARE(calendar->monthShown(), 6);
            QVERIFY(keysBackOnTheButton());
        }
        QVERIFY(!button->state().expanded);
        const QList<QAccessibleInterface*> focused = testsupport::focusedNodesUnder(root);
        QVERIFY2(focused.size() == 1 && focused.first()->object() == month, qPrintable(testsupport::describedNodes(focused)));
        QVERIFY(!result.isReady());

        // Return takes the month the arrows highlighted.
        QVERIFY(!openMonths({Qt::Key_Down, Qt::Key_Return}).leftOpen);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(calendar->monthShown(), 7);
        QCOMPARE(month->text(), july);
        QVERIFY(keysBackOnTheButton());
        QVERIFY(!result.isReady());
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        QTRY_VERIFY(result.isReady());
    }

    // A resized window lays the dialog out anew, and the months opened under the month button
    // close rather than stay where the button was, the month unchanged; the dialog's keys go on.
    void dateMonthMenuClosesWhenTheWindowIsResized()
    {
        auto [d, calendar, month, result] = keysOnJuneMonthButton();
        QVERIFY(month);
        QPointer<QMenu> shown;
        bool closed = false;
        QTimer::singleShot(0, d, [&] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!shown)
                return;
            QTest::keyClick(shown, Qt::Key_Down);  // July highlighted, not taken
            window->resize(640, 720);
            closed = QTest::qWaitFor([&] { return !shown->isVisible(); }, testsupport::waitMs(5000));
            if (!closed)
                shown->hide();  // so that the test goes on
        });
        QTest::keyClick(month, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(shown);
        QVERIFY(closed);
        QCOMPARE(calendar->monthShown(), 6);
        QVERIFY(!result.isReady());

        // The window takes the keys back from the closed menu, as a desktop hands them back.
        QApplication::setActiveWindow(window.get());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(month));
        QTableView* grid = calendarGrid(d);
        QVERIFY(testsupport::tabUntil(window.get(), [grid](QWidget* w) { return w == grid; }));
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result().toDate(), QDate(2026, 6, 11));
    }

    // Another month shown by its arrows, the months or a typed year (Return or Space on each):
    // the chosen day stays, and the keys are on a day of the month shown, the same day of the
    // month (its last where it is shorter) or the chosen day in its own month; Tab on to the
    // days finds them there, read and ringed, and Return takes that day.
    void dateKeysFollowTheMonthShown_data()
    {
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QDate>("keysDay");
        QTest::newRow("next month, a shorter one") << QDate(2026, 1, 31) << QStringList {"next"} << QDate(2026, 2, 28);
        QTest::newRow("back to the chosen day's month")
            << QDate(2026, 1, 31) << QStringList {"next", "previous"} << QDate(2026, 1, 31);
        QTest::newRow("a month from the months") << QDate(2026, 1, 31) << QStringList {"month 4"} << QDate(2026, 4, 30);
        QTest::newRow("a year typed") << QDate(2024, 2, 29) << QStringList {"year 2025"} << QDate(2025, 2, 28);
    }
    void dateKeysFollowTheMonthShown()
    {
        QFETCH(QDate, initial);
        QFETCH(QStringList, steps);
        QFETCH(QDate, keysDay);
        DatePickerDialog* d = nullptr;
        Future<QVariant> result = showPicker({QDate(2024, 1, 1), QDate(2026, 12, 31), initial}, d);
        QVERIFY(d);
        auto* calendar = d->findChild<QCalendarWidget*>();
        const auto focused = [] { return QApplication::focusWidget(); };
        for (const QString& step : steps) {
            const QString what = step.section(QLatin1Char(' '), 0, 0);
            const int value = step.section(QLatin1Char(' '), 1, 1).toInt();
            const char* name = what == QLatin1String("next")       ? "qt_calendar_nextmonth"
                               : what == QLatin1String("previous") ? "qt_calendar_prevmonth"
                               : what == QLatin1String("month")    ? "qt_calendar_monthbutton"
                                                                   : "qt_calendar_yearbutton";
            auto* control = d->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(control && testsupport::tabUntil(window.get(), [control](QWidget* w) { return w == control; }));
            if (what == QLatin1String("month")) {
                QTimer::singleShot(0, d, [value] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    for (int i = 0; menu && i < 12 && menu->activeAction() && menu->activeAction()->data().toInt() != value; ++i)
                        QTest::keyClick(menu, Qt::Key_Down);
                    if (menu)
                        QTest::keyClick(menu, Qt::Key_Return);
                });
                QTest::keyClick(control, Qt::Key_Return);
                QTRY_VERIFY(!QApplication::activePopupWidget());
                // The window takes the keys back from the closed menu, as a desktop hands them back.
                QApplication::setActiveWindow(window.get());
                QTRY_COMPARE(focused(), static_cast<QWidget*>(control));
            } else if (what == QLatin1String("year")) {
                QTest::keyClick(control, Qt::Key_Return);
                QWidget* yearEdit = nullptr;
                QTRY_VERIFY((yearEdit = focused()) && yearEdit != control && yearEdit->isVisible());
                QTest::keyClicks(yearEdit, QString::number(value));
                QTest::keyClick(yearEdit, Qt::Key_Return);
                QTRY_COMPARE(focused(), static_cast<QWidget*>(control));
            } else {
                QTest::keyClick(control, Qt::Key_Space);
            }
        }
        QCOMPARE(calendar->yearShown(), keysDay.year());
        QCOMPARE(calendar->monthShown(), keysDay.month());
        QCOMPARE(d->selectedDate(), initial);

        QTableView* grid = calendarGrid(d);
        QVERIFY(testsupport::tabUntil(window.get(), [grid](QWidget* w) { return w == grid; }));
        const QList<QAccessibleInterface*> nodes = testsupport::focusedNodesUnder(QAccessible::queryAccessibleInterface(window.get()));
        QVERIFY2(nodes.size() == 1, qPrintable(testsupport::describedNodes(nodes)));
        QCOMPARE(nodes.first()->role(), QAccessible::Cell);
        QCOMPARE(nodes.first()->text(QAccessible::Name), toolkit::spokenText(d->locale().toString(keysDay, QLocale::LongFormat)));
        auto* ring = d->findChild<QWidget*>(QStringLiteral("datePickerDayRing"));
        QVERIFY(ring && ring->isVisible());
        const QModelIndex ringed = grid->indexAt(ring->geometry().center());
        QCOMPARE(ringed.data(Qt::DisplayRole).toString(), QString::number(keysDay.day()));
        QCOMPARE(ring->geometry().center(), grid->visualRect(ringed).center());
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result().toDate(), keysDay);
    }

    // Round the date picker with Tab: at every stop one node of the window reports the focus, the
    // control the keys go to (the day while the calendar has them, not the dialog or the tables
    // around it, nor the day once a button has the keys), and the day is rung while the calendar
    // has the keys, where it is drawn filled either way. A click on the day shows no ring.
    void dateKeyboardFocusIsOneRungDay_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::newRow("ar phone") << "ar" << 430;
        QTest::newRow("en phone") << "en" << 430;
        QTest::newRow("en wide") << "en" << 1000;
    }
    void dateKeyboardFocusIsOneRungDay()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        toolkit::Translations::instance().setLocale(QLocale(language));
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        window->resize(width, width > 600 ? 620 : 800);
        DatePickerDialog* d = nullptr;
        Future<QVariant> result = showYear2026(QDate(2026, 12, 16), d);
        QVERIFY(d);
        QTableView* grid = calendarGrid(d);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
        const QString day = toolkit::spokenText(d->locale().toString(QDate(2026, 12, 16), QLocale::LongFormat));
        const auto onlyFocused = [root]() -> QAccessibleInterface* {
            const QList<QAccessibleInterface*> focused = testsupport::focusedNodesUnder(root);
            if (focused.size() != 1)
                qWarning("%s", qPrintable(testsupport::describedNodes(focused)));
            return focused.size() == 1 ? focused.first() : nullptr;
        };
        QAccessibleInterface* opened = onlyFocused();
        QVERIFY(opened);
        QCOMPARE(opened->role(), QAccessible::Cell);
        QCOMPARE(opened->text(QAccessible::Name), day);

        // The chosen day's cell, and its pixels as the window shows them.
        const auto chosenBox = [grid] {
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                for (int column = 0; column < grid->model()->columnCount(); ++column)
                    if (grid->selectionModel()->isSelected(grid->model()->index(row, column)))
                        return grid->visualRect(grid->model()->index(row, column));
            return QRect();
        };
        const auto dayPixels = [grid, chosenBox] {
            const QRect box = chosenBox();
            const QPoint in = grid->viewport()->mapTo(grid->window(), box.topLeft());
            return grid->window()->grab(QRect(in, box.size())).toImage().convertToFormat(QImage::Format_RGB32);
        };

        // Round the dialog: the buttons and the switch to typing, then the calendar again.
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(!grid->hasFocus());
        const QImage plain = dayPixels();
        QWidget* first = QApplication::focusWidget();
        for (int stop = 0; stop < 8 && !grid->hasFocus(); ++stop) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused && d->isAncestorOf(focused));
            QAccessibleInterface* node = onlyFocused();
            QVERIFY2(node, qPrintable(focused->objectName()));
            QCOMPARE(node->object(), focused);
            QVERIFY(!node->text(QAccessible::Name).isEmpty());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QVERIFY(first != grid);
        QVERIFY(grid->hasFocus());
        QAccessibleInterface* back = onlyFocused();
        QVERIFY(back);
        QCOMPARE(back->text(QAccessible::Name), day);
        const QImage rung = dayPixels();
        const testsupport::FocusMark mark = testsupport::focusMark(plain, rung);
        QVERIFY2(testsupport::pixelsStandingOut(plain, rung) >= 2 * plain.width() && mark.contrast >= 3,
                 qPrintable(QStringLiteral("%1 pixels, %2 on %3: %4").arg(mark.pixels).arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        // The ring lies inside the day, apart from its edges, all around.
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge})
            QCOMPARE(testsupport::markEdgeCover(plain, rung, edge, 0), 0.0);
        // The arrows move the ring with the day; a click on the day shows none.
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(testsupport::focusMark(rung, dayPixels()).pixels, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, chosenBox().center());
        QVERIFY(grid->hasFocus());
        QCOMPARE(testsupport::pixelsStandingOut(plain, dayPixels()), 0);
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result().toDate(), QDate(2026, 12, 16));
    }

    // The window resized under the dialog while the keys are on the calendar: the ring moves with
    // its day as the days take their new sizes, inside the day's fill on both sides.
    void dateDayRingFollowsItsDayThroughAResize()
    {
        window->resize(1000, 620);
        DatePickerDialog* d = nullptr;
        Future<QVariant> result = showYear2026(QDate(2026, 12, 16), d);
        QVERIFY(d);
        QTableView* grid = calendarGrid(d);
        // Round the dialog by Tab to the days, as the keyboard rings them.
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(testsupport::tabUntil(window.get(), [grid](QWidget* w) { return w == grid; }));
        const QColor fill = grid->palette().color(QPalette::Active, QPalette::Highlight);
        // The dark ring's run across the middle of the chosen day: the fill shows on both sides of it.
        const auto ringInsideTheFill = [grid, fill] {
            const QModelIndex chosen = grid->selectionModel()->selectedIndexes().value(0);
            const QRect box = grid->visualRect(chosen);
            const QPoint in = grid->viewport()->mapTo(grid->window(), box.topLeft());
            const QImage day = grid->window()->grab(QRect(in, box.size())).toImage().convertToFormat(QImage::Format_RGB32);
            int first = -1;
            int last = -1;
            const int y = day.height() / 2;
            for (int x = 0; x < day.width(); ++x)
                if (qGray(day.pixel(x, y)) < 60) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            const int leftRoom = first;
            const int rightRoom = day.width() - 1 - last;
            const auto filled = [&day, y, fill](int x) {
                const QColor c = day.pixelColor(x, y);
                return std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue()) < 12;
            };
            return first > 0 && last < day.width() - 1 && filled(first - 1) && filled(last + 1) && std::abs(leftRoom - rightRoom) <= 1;
        };
        const auto dayWidth = [grid] { return grid->visualRect(grid->selectionModel()->selectedIndexes().value(0)).width(); };
        QTRY_VERIFY(ringInsideTheFill());
        // Scaled as the application scales its window: the phone's design, then the wide one's.
        auto& adapter = toolkit::ScreenAdapter::instance();
        const QSizeF design = adapter.designSize();
        const QSizeF scaledTo = adapter.windowSize();
        const auto restore = qScopeGuard([&] { adapter.update(design, scaledTo); });
        for (const QSize& size : {QSize(430, 800), QSize(1000, 620)}) {
            const int before = dayWidth();
            adapter.update(size.width() > 600 ? QSizeF(1194, 834) : QSizeF(375, 812), size);
            window->resize(size);
            QTRY_VERIFY(dayWidth() != before);
            QTRY_VERIFY2(ringInsideTheFill(), qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        }
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(result.isReady());
        QCOMPARE(result.result().toDate(), QDate(2026, 12, 16));
    }

    void dateCalendarScreenshot()
    {
        DatePickerOptions options;
        options.first = QDate(2026, 1, 1);
        options.last = QDate(2026, 12, 31);
        options.initial = QDate(2026, 12, 14);
        DatePickerDialog::show(options);
        auto* d = dialog<DatePickerDialog>();
        QTRY_VERIFY(d->isVisible());
        auto* headline = d->findChild<QLabel*>(QStringLiteral("datePickerHeadline"));
        QVERIFY(headline->text().contains(QStringLiteral("2026")));
        QVERIFY(d->width() <= window->width());
        testsupport::saveScreenshot(*window, QStringLiteral("date_picker_calendar"));
    }
};

QTEST_MAIN(TestChoiceDialogs)
#include "tst_choice_dialogs.moc"
