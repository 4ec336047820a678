/*
 * Loads the translation tables from the resources and registers them with the toolkit. install()
 * calls keys(), which calls table() for each locale key; table() gets the file's bytes, has
 * parseRows() run a PairReader over them and folds the rows into a hash. The reader makes one
 * forward pass, and a single malformed spot fails the whole file, so a table is never half filled.
 */
#include "constant/Messages.h"

#include "toolkit/LoadingOverlay.h"
#include "toolkit/Translations.h"

#include <QFile>
#include <QLocale>
#include <QtDebug>

namespace {

// A reader for the one shape the table files have: [[text, text], ...]. A general JSON parser
// spends most of its time building values that are thrown away; this one goes straight to
// QString and keeps building all tables well inside the start-up budget.
class PairReader {
public:
    // The reader only borrows the bytes, so the buffer must stay valid until read() returns. The
    // position is not reset, so one reader serves one read.
    PairReader(const char* begin, const char* end) : m_p(begin), m_end(end) {}

    // No value means malformed data, while an empty list means there were no rows: blank input and
    // "[]" both give the latter.
    std::optional<Messages::Rows> read()
    {
        Messages::Rows rows;
        skipBom();
        skipSpace();
        if (m_p == m_end)
            return rows;
        if (!take('['))
            return std::nullopt;
        skipSpace();
        if (take(']'))
            return finish(std::move(rows));
        // Only a capacity hint that saves regrowing; a longer list still loads.
        rows.reserve(1400);
        for (;;) {
            skipSpace();
            if (!take('['))
                return std::nullopt;
            QString key;
            QString text;
            skipSpace();
            if (!readString(key))
                return std::nullopt;
            skipSpace();
            if (!take(','))
                return std::nullopt;
            skipSpace();
            if (!readString(text))
                return std::nullopt;
            skipSpace();
            if (!take(']'))
                return std::nullopt;
            rows.emplace_back(std::move(key), std::move(text));
            skipSpace();
            if (take(']'))
                return finish(std::move(rows));
            // After a comma the loop insists on another "[", so a trailing comma as in
            // [["a","b"],] fails the file.
            if (!take(','))
                return std::nullopt;
        }
    }

private:
    // Accepts nothing but white space after the closing bracket, so two lists written one after
    // the other are refused.
    std::optional<Messages::Rows> finish(Messages::Rows rows)
    {
        skipSpace();
        if (m_p != m_end)
            return std::nullopt;
        return rows;
    }

    void skipBom()
    {
        // The casts are needed because plain char may be signed: 0xEF would then be negative and
        // never match.
        if (m_end - m_p >= 3 && static_cast<unsigned char>(m_p[0]) == 0xEF && static_cast<unsigned char>(m_p[1]) == 0xBB
            && static_cast<unsigned char>(m_p[2]) == 0xBF)
            m_p += 3;
    }
    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    // Moves on only when the character matches, which lets a caller try "]" and then "," at the
    // same position.
    bool take(char c)
    {
        if (m_p != m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    static int hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
    // Turns four hex digits into one UTF-16 unit and advances only if all four are valid. For
    // "00e9" the value runs 0, 0, 14, then 14 * 16 + 9 = 233, which is 0xE9.
    bool readHex4(char16_t& unit)
    {
        if (m_end - m_p < 4)
            return false;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(m_p[i]);
            if (h < 0)
                return false;
            v = v * 16 + h;
        }
        m_p += 4;
        unit = char16_t(v);
        return true;
    }

    // Reads a quoted text; one without escapes is converted in a single step. Cutting at a
    // quotation mark or backslash never splits a character, since neither byte occurs inside a
    // multi-byte UTF-8 sequence. On failure the output may hold a partial text, which read()
    // discards.
    bool readString(QString& out)
    {
        if (!take('"'))
            return false;
        const char* start = m_p;
        while (m_p != m_end && *m_p != '"' && *m_p != '\\') {
            // JSON forbids raw control characters in a text. Without the cast, bytes from 0x80 up
            // could be negative and be refused as well.
            if (static_cast<unsigned char>(*m_p) < 0x20)
                return false;
            ++m_p;
        }
        if (m_p == m_end)
            return false;
        if (*m_p == '"') {
            out = QString::fromUtf8(start, m_p - start);
            ++m_p;
            return true;
        }
        // Escapes are rare (the quotation marks of one long key): decode into UTF-16 piece by piece.
        out = QString::fromUtf8(start, m_p - start);
        // The first pass starts on the backslash itself, so its run is empty and the escape is
        // handled at once. For a\"b the output grows from a to a" and then, with the next run, to
        // a"b.
        while (m_p != m_end) {
            const char* run = m_p;
            while (m_p != m_end && *m_p != '"' && *m_p != '\\') {
                if (static_cast<unsigned char>(*m_p) < 0x20)
                    return false;
                ++m_p;
            }
            out += QString::fromUtf8(run, m_p - run);
            if (m_p == m_end)
                return false;
            if (*m_p == '"') {
                ++m_p;
                return true;
            }
            ++m_p;  // the backslash
            if (m_p == m_end)
                return false;
            const char e = *m_p++;
            switch (e) {
            case '"': out += QLatin1Char('"'); break;
            case '\\': out += QLatin1Char('\\'); break;
            case '/': out += QLatin1Char('/'); break;
            case 'b': out += QLatin1Char('\b'); break;
            case 'f': out += QLatin1Char('\f'); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'u': {
                char16_t unit;
                if (!readHex4(unit))
                    return false;
                out += QChar(unit);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    const char* m_p;
    const char* m_end;
};

}  // namespace

// Each key is also the name of a data file in resourcePath(), so a new language needs an entry
// here and a file of that name.
const std::vector<QString>& Messages::localeKeys()
{
    static const std::vector<QString> keys {
        QStringLiteral("en"), QStringLiteral("zh_CN"), QStringLiteral("fr"), QStringLiteral("pt"),
        QStringLiteral("es"), QStringLiteral("zh_TW"), QStringLiteral("ja"), QStringLiteral("id"),
        QStringLiteral("de"), QStringLiteral("it"), QStringLiteral("pl"), QStringLiteral("ru"),
        QStringLiteral("vi"), QStringLiteral("th"), QStringLiteral("ar"), QStringLiteral("ko"),
        QStringLiteral("my"), QStringLiteral("km"),
    };
    return keys;
}

QString Messages::resourcePath(const QString& localeKey)
{
    return QStringLiteral(":/constant/translationsMap/") + localeKey + QStringLiteral(".json");
}

std::optional<Messages::Rows> Messages::parseRows(const QByteArray& data)
{
    return PairReader(data.constData(), data.constData() + data.size()).read();
}

// A file that cannot be opened gives an empty table silently; only malformed content is logged.
Messages::Table Messages::table(const QString& localeKey)
{
    Table table;
    QFile file(resourcePath(localeKey));
    if (file.open(QIODevice::ReadOnly)) {
        // Resources are mapped in memory: read them in place without a copy.
        const uchar* mapped = file.map(0, file.size());
        // Over a mapping the array merely points at the file's memory, so it must not be used
        // after the file object is gone. The parsed rows own their texts and may outlive it. If
        // mapping fails, the content is read into a copy instead.
        const QByteArray data = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size())
                                       : file.readAll();
        if (auto rows = parseRows(data)) {
            table.reserve(qsizetype(rows->size()));
            for (auto& [key, text] : *rows)
                table.insert(std::move(key), std::move(text));  // a later listing replaces the text
        } else {
            qWarning("Message table %s is not a list of [key, text] pairs; it stays empty",
                     qPrintable(resourcePath(localeKey)));
        }
    }
    return table;
}

// The vector keeps the order of localeKeys(), on which the choice between two tables of one
// language rests.
Messages::Catalogue Messages::keys()
{
    Catalogue catalogue;
    catalogue.reserve(localeKeys().size());
    for (const QString& localeKey : localeKeys())
        catalogue.emplace_back(localeKey, table(localeKey));
    return catalogue;
}

void Messages::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto& translations = toolkit::Translations::instance();
    // Every table is built here, before the first screen: a lookup or a language switch later
    // reads what is already in memory.
    translations.setTables(keys());
    translations.setFallbackLocale(QLocale(QLocale::English));
    // The busy indicator holds the focus while it shows, so a reader needs a name for it even
    // where a screen shows it without a text.
    toolkit::LoadingOverlay::setIndicatorName([] { return tr_(QStringLiteral("加载中")); });
}
