// The loading overlay's text as drawn: whole in every language, never cut to an ellipsis. A toast
// as a screen reader is told of it: an alert that has its text from the moment it shows, placed
// on the bubble drawn.
#include "constant/Messages.h"
#include "support/DrawnText.h"
#include "support/PatientWaits.h"
#include "support/Screenshots.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Translations.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace testsupport;

namespace {

// The overlay's dark box: the rows and columns, through the window's middle, darker than its mask.
QRect darkBox(const QImage& image)
{
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 60; };
    const int cx = image.width() / 2;
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        if (dark(cx, y)) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    if (top < 0)
        return {};
    int left = cx, right = cx;
    const int row = top + 3;
    while (left > 0 && dark(left - 1, row))
        --left;
    while (right < image.width() - 1 && dark(right + 1, row))
        ++right;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The lowest line of ink in `image`: the rows up from the last inked one, as long as no gap of
// six empty rows parts them (the marks above and below a line's letters stay with it).
QImage lowestLine(const QImage& image)
{
    const InkMask ink(image);
    const auto inked = [&ink](int y) {
        for (int x = 0; x < ink.width(); ++x)
            if (ink.at(x, y))
                return true;
        return false;
    };
    int bottom = ink.height() - 1;
    while (bottom >= 0 && !inked(bottom))
        --bottom;
    int top = bottom;
    for (int y = bottom, gap = 0; y >= 0 && gap < 6; --y) {
        if (inked(y)) {
            top = y;
            gap = 0;
        } else {
            ++gap;
        }
    }
    return image.copy(0, std::max(0, top - 2), image.width(), bottom - top + 5);
}

// A white phone-sized `window`, shown, with the layer over it.
toolkit::LoadingOverlay* overlayOnWhite(QWidget& window)
{
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    window.resize(430, 800);
    auto* overlay = new toolkit::LoadingOverlay(&window);
    window.show();
    return overlay;
}

// What a screen reader finds of a widget at each moment it is shown: its node's role, name and
// place, read as the widget becomes visible (when readers are told it appeared).
class ShownNodes : public QObject {
public:
    struct Seen {
        QAccessible::Role role;
        QString name;
        QRect rect;
    };
    explicit ShownNodes(QWidget* watched) { watched->installEventFilter(this); }
    QList<Seen> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(watched))
                seen << Seen {node->role(), node->text(QAccessible::Name), node->rect()};
        return false;
    }
};

}  // namespace

class TestLoadingOverlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Messages::install(); }
    void cleanup() { qApp->setLayoutDirection(Qt::LeftToRight); }

    // The picture upload's "上传中" in languages of long words, of marks above and below the line,
    // and of right-to-left reading, on a phone.
    void loadingTextWhole_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "ar", "de", "ru", "my", "km", "th"})
            QTest::addRow("%s", language) << QString::fromLatin1(language);
    }
    void loadingTextWhole()
    {
        QFETCH(QString, language);
        const toolkit::LocaleTag locale {language, {}, {}};
        const QString text = toolkit::Translations::instance().trIn(locale, QStringLiteral("上传中"));
        const bool rtl = text.isRightToLeft();
        qApp->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        QWidget window;
        auto* overlay = overlayOnWhite(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        overlay->showLoading(text, true);

        const QImage shown = drawn(&window);
        shown.save(QDir(screenshotDir()).filePath(QStringLiteral("overlay-loading-%1.png").arg(language)));
        const QRect box = darkBox(shown);
        QVERIFY(!box.isEmpty());
        // Inside its rounded corners, the box's last line is the text.
        const QImage line = lowestLine(shown.copy(box.adjusted(6, 6, -6, -6)));
        QFont font = overlay->font();
        font.setPixelSize(14);
        const Qt::Edge start = rtl ? Qt::RightEdge : Qt::LeftEdge;
        QVERIFY2(drawnAt(line, text, font, start), qPrintable(text));
        // As wide as the whole text drawn alone: nothing of its end is missing.
        const int whole = InkMask(drawnAlone(text, font)).bounds().width();
        QVERIFY2(std::abs(InkMask(line).bounds().width() - whole) <= 2, qPrintable(text));
        overlay->dismiss();
    }

    // What showed before the toast: nothing, the indicator (a request that failed), or another toast.
    void toastIsToldWithItsText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("rightToLeft");
        for (const char* before : {"nothing", "indicator", "toast"}) {
            QTest::addRow("%s, left to right", before) << QString::fromLatin1(before) << false;
            QTest::addRow("%s, right to left", before) << QString::fromLatin1(before) << true;
        }
    }
    // A toast appears anew whatever showed before it, as an alert that has its text and its place
    // on the bubble from the moment it shows, so a reader that announces an alert as it appears
    // reads the message.
    void toastIsToldWithItsText()
    {
        QFETCH(QString, before);
        QFETCH(bool, rightToLeft);
        qApp->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QWidget window;
        auto* overlay = overlayOnWhite(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (before == QLatin1String("indicator"))
            overlay->showLoading();
        else if (before == QLatin1String("toast"))
            overlay->showToast(QStringLiteral("Saved"), 60000);

        const QString text = QStringLiteral("Incorrect account or password");
        ShownNodes shows(overlay);
        overlay->showToast(text, 60000);
        const QImage shown = drawn(&window);
        const QRect bubble = darkBox(shown);
        QVERIFY(!bubble.isEmpty());
        const QRect bubbleOnScreen(window.mapToGlobal(bubble.topLeft()), bubble.size());

        // It appears once, an alert already named by its text and placed on its bubble (the
        // bubble's rounded corners take a pixel or two off the box found in the picture).
        QCOMPARE(shows.seen.size(), 1);
        const ShownNodes::Seen& appeared = shows.seen.front();
        QCOMPARE(appeared.role, QAccessible::AlertMessage);
        QCOMPARE(appeared.name, text);
        const auto near = [](const QRect& a, const QRect& b) { return a.adjusted(-3, -3, 3, 3).contains(b) && b.adjusted(-3, -3, 3, 3).contains(a); };
        QVERIFY2(near(appeared.rect, bubbleOnScreen),
                 qPrintable(QStringLiteral("read at %1,%2 %3x%4, drawn at %5,%6 %7x%8")
                                .arg(appeared.rect.x()).arg(appeared.rect.y()).arg(appeared.rect.width()).arg(appeared.rect.height())
                                .arg(bubbleOnScreen.x()).arg(bubbleOnScreen.y()).arg(bubbleOnScreen.width()).arg(bubbleOnScreen.height())));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(overlay);
        QCOMPARE(node->text(QAccessible::Name), text);
        QVERIFY(near(node->rect(), bubbleOnScreen));
        overlay->dismiss();
    }

    // A notice's time grows with its length: 1 s and 60 ms a character, never under a toast's
    // 2 s, never over 7 s; a character made of two UTF-16 units counts once.
    void readingTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");
        QTest::newRow("empty") << QString() << 2000;
        QTest::newRow("a word: a toast's time") << QStringLiteral("Saved") << 2000;
        QTest::newRow("17 characters: just over 2 s") << QString(17, u'x') << 2020;
        QTest::newRow("a save that may have gone through")
            << QStringLiteral("The save may have gone through: check the list") << 1000 + 60 * 46;
        QTest::newRow("its Chinese text") << QStringLiteral("保存可能已成功，请查看列表") << 2000;
        QTest::newRow("100 characters: capped") << QString(100, u'x') << 7000;
        QString emoji;
        for (int i = 0; i < 30; ++i)
            emoji += QString::fromUtf8("\xF0\x9F\x93\xA6");
        QTest::newRow("30 characters of two units each") << emoji << 1000 + 60 * 30;
    }
    void readingTime()
    {
        QFETCH(QString, text);
        QTEST(toolkit::LoadingOverlay::readingTimeMs(text), "ms");
    }

    // A notice given its reading time stays up that long, well past a toast's 2 s, and then goes
    // by itself; a toast shown meanwhile would take its place at once (not waited for here).
    void aNoticeStaysUpForItsReadingTime()
    {
        QWidget window;
        auto* overlay = overlayOnWhite(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = QStringLiteral("The save may have gone through: check the list");
        const int reading = toolkit::LoadingOverlay::readingTimeMs(text);
        QElapsedTimer shown;
        shown.start();
        overlay->showToast(text, reading);
        QCOMPARE(overlay->toastDurationMs(), reading);
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->isShowingToast(), testsupport::waitMs(reading + 20000));
        // A coarse timer may fire up to 5 % early; a 2 s toast would have gone long before.
        QVERIFY2(shown.elapsed() >= reading * 95 / 100, qPrintable(QString::number(shown.elapsed())));
        QVERIFY(!overlay->isVisible());
    }
};

QTEST_MAIN(TestLoadingOverlay)
#include "tst_loading_overlay.moc"
