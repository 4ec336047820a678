// The loading overlay's text as drawn: whole in every language, never cut to an ellipsis.
#include "constant/Messages.h"
#include "support/DrawnText.h"
#include "support/Screenshots.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Translations.h"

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
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::white));
        window.resize(430, 800);
        auto* overlay = new toolkit::LoadingOverlay(&window);
        window.show();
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
};

QTEST_MAIN(TestLoadingOverlay)
#include "tst_loading_overlay.moc"
