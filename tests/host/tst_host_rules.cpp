/*
 * Checks the helper functions of a Windows host with fixed inputs and expected results: hashing a
 * module path, naming a mutex, converting UTF-16 to UTF-8, scaling and placing a window, choosing
 * a dark title bar and splitting a version. System readings such as the dpi, the work area or a
 * theme value are passed in as plain arguments, so no window is needed. In the table-driven tests
 * the _data slot fills the rows, and the slot of the same name fetches them by column name, once
 * per row.
 */
#include "ProductVersion.h"
#include "SingleInstanceName.h"
#include "TitleBarTheme.h"
#include "Utf16Text.h"
#include "WindowMetrics.h"

#include <QtTest>

using WindowMetrics::Rect;
using WindowMetrics::Size;

class tst_host_rules : public QObject {
    Q_OBJECT
private slots:
    void fnvFoldsWholeUnits_data();
    void fnvFoldsWholeUnits();
    void onlyAtoZAreLowerCased();
    void unreadablePathsShareTheEmptyHash_data();
    void unreadablePathsShareTheEmptyHash();
    void mutexName();
    void utf16ToUtf8_data();
    void utf16ToUtf8();
    void argumentsSkipTheProgramPath();
    void mulDivRoundsHalvesAwayFromZero_data();
    void mulDivRoundsHalvesAwayFromZero();
    void creationRectScalesByDpi_data();
    void creationRectScalesByDpi();
    void layoutClientSizes_data();
    void layoutClientSizes();
    void centringInWorkArea_data();
    void centringInWorkArea();
    void titleBarTheme();
    void productVersion();
};

void tst_host_rules::fnvFoldsWholeUnits_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<quint64>("hash");
    // With no units to fold, the hash is the 64-bit FNV-1a start value itself.
    QTest::newRow("empty") << QString() << Q_UINT64_C(0xCBF29CE484222325);
    QTest::newRow("0x61") << QString(QChar(0x61)) << Q_UINT64_C(0xAF63DC4C8601EC8C);
    QTest::newRow("0x4E2D") << QString(QChar(0x4E2D)) << Q_UINT64_C(0xAFADA04C867F4498);
}

void tst_host_rules::fnvFoldsWholeUnits()
{
    QFETCH(QString, units);
    QFETCH(quint64, hash);
    QCOMPARE(SingleInstanceName::fnv1a64(units.toStdU16String()), hash);
    // Folding the unit's two bytes separately gives another hash.
    if (units == QString(QChar(0x4E2D)))
        QVERIFY(SingleInstanceName::fnv1a64(u"\u002D\u004E") != hash);
}

void tst_host_rules::onlyAtoZAreLowerCased()
{
    QCOMPARE(QString::fromStdU16String(SingleInstanceName::lowerCaseAtoZ(u"C:\\Program Files\\ÄÖ\\Quilmar_Zorv.EXE")),
             QStringLiteral("c:\\program files\\ÄÖ\\quilmar_zorv.exe"));
    // Paths differing only in A–Z case share an instance; an Ä against an ä does not.
    QCOMPARE(SingleInstanceName::fnv1a64(SingleInstanceName::lowerCaseModulePath(u"C:\\APP\\Q.EXE")),
             SingleInstanceName::fnv1a64(SingleInstanceName::lowerCaseModulePath(u"c:\\app\\q.exe")));
    QVERIFY(SingleInstanceName::fnv1a64(SingleInstanceName::lowerCaseModulePath(u"C:\\Ä\\q.exe"))
            != SingleInstanceName::fnv1a64(SingleInstanceName::lowerCaseModulePath(u"C:\\ä\\q.exe")));
}

// Length 0 stands for a path that could not be read, and 32768 for one that filled the buffer;
// both must become empty, while 32767 is still used. Empty paths then hash to one common value,
// the start value of the first test.
void tst_host_rules::unreadablePathsShareTheEmptyHash_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("hashedAsEmpty");
    QTest::newRow("unreadable") << 0 << true;
    QTest::newRow("longest readable") << 32767 << false;
    QTest::newRow("cut by the buffer") << 32768 << true;
}

void tst_host_rules::unreadablePathsShareTheEmptyHash()
{
    QFETCH(int, length);
    QFETCH(bool, hashedAsEmpty);
    // Parentheses are needed: braces would pick the initializer-list constructor and take the
    // length as a character.
    const std::u16string path(std::size_t(length), u'A');
    QCOMPARE(SingleInstanceName::lowerCaseModulePath(path).empty(), hashedAsEmpty);
}

void tst_host_rules::mutexName()
{
    QCOMPARE(QString::fromStdString(SingleInstanceName::mutexName(0xAF63DC4C8601EC8CULL)),
             QStringLiteral("Local\\Quilmar.Velmora.SingleInstance.AF63DC4C8601EC8C"));
    // The number is padded to 16 upper-case hex digits, so 0x1F gets 14 leading zeros and the name
    // has the same length whatever the hash.
    QCOMPARE(QString::fromStdString(SingleInstanceName::mutexName(0x1F)),
             QStringLiteral("Local\\Quilmar.Velmora.SingleInstance.000000000000001F"));
}

void tst_host_rules::utf16ToUtf8_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("ascii") << QStringLiteral("--flag") << QByteArray("--flag");
    QTest::newRow("two words") << QStringLiteral("two words") << QByteArray("two words");
    QTest::newRow("bmp") << QStringLiteral("中Ä") << QByteArray("\xE4\xB8\xAD\xC3\x84");
    // U+1F600 is the pair D83D DE00 in UTF-16 and must come out as one four-byte sequence, not as
    // two three-byte ones.
    QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x98\x80");
    // An unpaired surrogate empties the whole result; the valid "x" beside it is dropped too.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + QLatin1String("x") << QByteArray();
    QTest::newRow("lone low surrogate") << QLatin1String("x") + QString(QChar(0xDE00)) << QByteArray();
    QTest::newRow("high at end") << QLatin1String("ab") + QString(QChar(0xD800)) << QByteArray();
    QTest::newRow("empty") << QString() << QByteArray();
}

void tst_host_rules::utf16ToUtf8()
{
    QFETCH(QString, input);
    QFETCH(QByteArray, utf8);
    QCOMPARE(QByteArray::fromStdString(Utf16Text::Utf16ToUtf8(input.toStdU16String())), utf8);
    QCOMPARE(Utf16Text::Utf16ToUtf8(static_cast<const char16_t*>(nullptr)), std::string());
}

void tst_host_rules::argumentsSkipTheProgramPath()
{
    const std::u16string bad = u"x\xD800";
    const auto args = Utf16Text::argumentsAfterProgramPath({u"C:\\q.exe", u"--a", bad, u"two words"});
    // The bad argument keeps its place as an empty string, so the ones after it do not shift.
    QCOMPARE(args, (std::vector<std::string> {"--a", "", "two words"}));
    QVERIFY(Utf16Text::argumentsAfterProgramPath({u"C:\\q.exe"}).empty());
    QVERIFY(Utf16Text::argumentsAfterProgramPath({}).empty());
}

void tst_host_rules::mulDivRoundsHalvesAwayFromZero_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("result");
    // 430 * 120 / 96 = 537.5 goes up to 538, and in the negative row -1.5 goes to -2, away from
    // zero.
    QTest::newRow("537.5 up") << 430 << 120 << 96 << 538;
    QTest::newRow("exact") << 800 << 120 << 96 << 1000;
    QTest::newRow("below half") << 10 << 1 << 3 << 3;
    QTest::newRow("negative half") << -3 << 1 << 2 << -2;
    // -1 marks both a zero denominator and a result outside int, as 8000000000 in the next row. A
    // caller cannot tell it from a true result of -1.
    QTest::newRow("no divisor") << 1 << 1 << 0 << -1;
    QTest::newRow("overflow") << 2000000000 << 4 << 1 << -1;
}

void tst_host_rules::mulDivRoundsHalvesAwayFromZero()
{
    QFETCH(int, value);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, result);
    QCOMPARE(WindowMetrics::mulDiv(value, numerator, denominator), result);
}

void tst_host_rules::creationRectScalesByDpi_data()
{
    QTest::addColumn<uint>("dpi");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("96") << 96u << QRect(10, 10, 1280, 720);
    // The origin 10 * 120 / 96 = 12.5 becomes 12, so this scaling drops the fraction; mulDiv would
    // give 13. Replacing one with the other would move the window by a pixel.
    QTest::newRow("120") << 120u << QRect(12, 12, 1600, 900);
    QTest::newRow("144") << 144u << QRect(15, 15, 1920, 1080);
}

void tst_host_rules::creationRectScalesByDpi()
{
    QFETCH(uint, dpi);
    QFETCH(QRect, rect);
    const Rect r = WindowMetrics::creationRect(WindowMetrics::kInitialOrigin, WindowMetrics::kInitialSize, dpi);
    QCOMPARE(QRect(r.left, r.top, r.width, r.height), rect);
}

void tst_host_rules::layoutClientSizes_data()
{
    QTest::addColumn<uint>("dpi");
    QTest::addColumn<QSize>("authentication");
    QTest::addColumn<QSize>("portrait");
    QTest::newRow("96") << 96u << QSize(1000, 620) << QSize(430, 800);
    // Here the fraction is rounded, unlike in creationRect: the portrait width 537.5 becomes 538.
    QTest::newRow("120") << 120u << QSize(1250, 775) << QSize(538, 1000);
    QTest::newRow("144") << 144u << QSize(1500, 930) << QSize(645, 1200);
    QTest::newRow("192") << 192u << QSize(2000, 1240) << QSize(860, 1600);
}

void tst_host_rules::layoutClientSizes()
{
    QFETCH(uint, dpi);
    QFETCH(QSize, authentication);
    QFETCH(QSize, portrait);
    const Size a = WindowMetrics::layoutClientSize(false, dpi);
    const Size p = WindowMetrics::layoutClientSize(true, dpi);
    QCOMPARE(QSize(a.width, a.height), authentication);
    QCOMPARE(QSize(p.width, p.height), portrait);
}

void tst_host_rules::centringInWorkArea_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QRect>("placed");
    // Half the free space goes before the window: (1920 - 446) / 2 = 737 and (1040 - 839) / 2 =
    // 100.5, cut to 100.
    QTest::newRow("centred") << QSize(446, 839) << QRect(0, 0, 1920, 1040) << QRect(737, 100, 446, 839);
    QTest::newRow("odd remainder dropped") << QSize(101, 101) << QRect(0, 0, 200, 200) << QRect(49, 49, 101, 101);
    QTest::newRow("second monitor") << QSize(100, 100) << QRect(1920, 0, 1280, 1024) << QRect(2510, 462, 100, 100);
    // The height 839 is cut to the area's 728, which leaves no vertical free space, so the top is
    // the area's 40; the width still fits and is centred.
    QTest::newRow("too tall: full height at the top") << QSize(446, 839) << QRect(0, 40, 1366, 728)
                                                       << QRect(460, 40, 446, 728);
    QTest::newRow("too wide and tall") << QSize(3000, 3000) << QRect(5, 7, 800, 600) << QRect(5, 7, 800, 600);
}

void tst_host_rules::centringInWorkArea()
{
    QFETCH(QSize, outer);
    QFETCH(QRect, workArea);
    QFETCH(QRect, placed);
    const Rect r = WindowMetrics::centreInWorkArea({outer.width(), outer.height()},
                                                   {workArea.x(), workArea.y(), workArea.width(), workArea.height()});
    QCOMPARE(QRect(r.left, r.top, r.width, r.height), placed);
}

void tst_host_rules::titleBarTheme()
{
    // true asks for a dark title bar. The two sources count differently: 0 means dark here, while
    // fromColorScheme reads 1 as dark and 2 as light.
    QCOMPARE(TitleBarTheme::fromAppsUseLightTheme(0u), std::optional<bool>(true));
    QCOMPARE(TitleBarTheme::fromAppsUseLightTheme(1u), std::optional<bool>(false));
    // Any other value is light too: the attribute is set to false, not left as it was.
    QCOMPARE(TitleBarTheme::fromAppsUseLightTheme(7u), std::optional<bool>(false));
    QCOMPARE(TitleBarTheme::fromAppsUseLightTheme(std::nullopt), std::optional<bool>());
    QCOMPARE(TitleBarTheme::fromColorScheme(1u), std::optional<bool>(true));
    QCOMPARE(TitleBarTheme::fromColorScheme(2u), std::optional<bool>(false));
    // 0 gives no answer, just like a missing value, so a caller can tell it from light, which is
    // false.
    QCOMPARE(TitleBarTheme::fromColorScheme(0u), std::optional<bool>());
    QCOMPARE(TitleBarTheme::fromColorScheme(std::nullopt), std::optional<bool>());
}

void tst_host_rules::productVersion()
{
    // The text is split at the plus sign; without one the build number stays empty.
    const ProductVersion v = ProductVersion::split("1.0.48+29834684");
    QCOMPARE(v.version, std::string("1.0.48"));
    QCOMPARE(v.buildNumber, std::string("29834684"));
    QCOMPARE(ProductVersion::split("1.0.48").buildNumber, std::string());
    // The build part is reduced to 16 bits, so it wraps: 29834684 - 455 * 65536 = 15804.
    QCOMPARE(int(ProductVersion::fixedBuildPart(29834684)), 15804);
}

QTEST_GUILESS_MAIN(tst_host_rules)
#include "tst_host_rules.moc"
