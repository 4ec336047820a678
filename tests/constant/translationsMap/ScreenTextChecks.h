#pragma once

// Checks shared by the fully translated tables (Traditional Chinese, Japanese, Indonesian,
// Burmese): key sets, currency names and the screens that recognise a choice by its text.

#include "support/TranslationTable.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace ScreenTextChecks {

using Texts = QHash<QString, QString>;

inline const Texts& englishTexts()
{
    static const Texts texts = TranslationTable::texts(TranslationTable::rows(QStringLiteral("en.json")));
    return texts;
}

// What a screen shows for a key while this table is current: its own text, else the English
// text, else the key itself.
inline QString shown(const Texts& table, const QString& key)
{
    if (table.contains(key))
        return table.value(key);
    return englishTexts().value(key, key);
}

// The catalogue's keys less those a table lacks, sorted.
inline QStringList expectedKeys(std::initializer_list<const char*> absent)
{
    QStringList keys = TranslationTable::keys();
    for (const char* key : absent)
        keys.removeAll(QString::fromUtf8(key));
    keys.sort();
    return keys;
}

inline QStringList sortedKeys(const TranslationTable::Rows& rows)
{
    QStringList keys = TranslationTable::keyOrder(rows);
    keys.sort();
    return keys;
}

// Keys that stand more than once in the list, sorted.
inline QStringList repeatedKeys(const TranslationTable::Rows& rows)
{
    QSet<QString> seen;
    QSet<QString> repeated;
    for (const auto& row : rows) {
        if (seen.contains(row.first))
            repeated.insert(row.first);
        seen.insert(row.first);
    }
    QStringList out(repeated.cbegin(), repeated.cend());
    out.sort();
    return out;
}

// Currency keys are a name, a blank and the ISO code in parentheses; every table keeps the code
// the same way. Returns the keys whose text does not.
inline QStringList currencyMismatches(const TranslationTable::Rows& rows)
{
    static const QRegularExpression currencyKey(QStringLiteral(R"(^.+ \(([A-Z]{3})\)$)"));
    QStringList out;
    for (const auto& [key, text] : rows) {
        const auto match = currencyKey.match(key);
        if (match.hasMatch() && !text.endsWith(QStringLiteral(" (%1)").arg(match.captured(1))))
            out.append(key);
    }
    return out;
}

inline int currencyKeyCount()
{
    static const QRegularExpression currencyKey(QStringLiteral(R"(^.+ \([A-Z]{3}\)$)"));
    int count = 0;
    for (const QString& key : TranslationTable::keys())
        count += currencyKey.match(key).hasMatch() ? 1 : 0;
    return count;
}

using KeyGroups = std::initializer_list<std::initializer_list<const char*>>;

// Equality groups must hold distinct texts; in an ordered containment group no entry's text may
// contain the text of an entry tested before it, or the earlier test would claim it. Returns a
// line per clash.
inline QStringList comparisonClashes(const Texts& table, KeyGroups equalityGroups, KeyGroups orderedGroups)
{
    QStringList out;
    auto text = [&](const char* key) { return shown(table, QString::fromUtf8(key)); };
    for (const auto& group : equalityGroups) {
        QSet<QString> seen;
        for (const char* key : group) {
            if (seen.contains(text(key)))
                out.append(QStringLiteral("same text: %1 = %2").arg(QString::fromUtf8(key), text(key)));
            seen.insert(text(key));
        }
    }
    for (const auto& group : orderedGroups) {
        QStringList earlier;
        for (const char* key : group) {
            for (const QString& before : std::as_const(earlier)) {
                if (text(key).contains(before))
                    out.append(QStringLiteral("%1 (%2) contains %3").arg(QString::fromUtf8(key), text(key), before));
            }
            earlier.append(text(key));
        }
    }
    return out;
}

// Screens that recognise the chosen entry by comparing shown texts.
inline QStringList comparisonClashes(const Texts& table)
{
    const KeyGroups equalityGroups {
        {"今天", "本周", "本月", "今年", "自定义日期"},
        {"最低库存", "缺货"},
        {"所有类型-podv", "销售-podv", "退款-podv", "赊账-podv", "自助点餐机-podv", "网络-podv"},
        {"所有商品", "普通商品", "多规格商品", "组合商品", "无分类1"},
        {"所有商品1", "普通商品1", "多规格商品1", "组合商品1"},
    };
    const KeyGroups orderedGroups {
        {"正常", "部分到货", "已完成", "已取消"},
        {"运送中", "部分完成", "完成"},
        {"所有类型4", "生产", "拆卸2"},
        {"邮编", "供应商3", "经理", "地址1", "城市", "州"},
    };
    return comparisonClashes(table, equalityGroups, orderedGroups);
}

inline bool hasCharIn(const QString& text, char32_t first, char32_t last)
{
    for (const char32_t c : text.toUcs4()) {
        if (c >= first && c <= last)
            return true;
    }
    return false;
}

}  // namespace ScreenTextChecks
