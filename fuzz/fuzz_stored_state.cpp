// Whatever another program, a full disk or a crash left in the files of the signed-in state must
// read as a value or as "nothing stored": never a crash, a hang or a sanitizer report. The first
// byte picks the file; the rest is its content.
#include "model/UserDetail.h"
#include "services/session/PreferencesStore.h"
#include "services/session/SecureFileStorage.h"
#include "services/session/ZorvShopSelection.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

// The preferences file: members under the prefix with a text, bool or number value survive.
void readPreferences(const QByteArray& bytes)
{
    const std::optional<Json> values = PreferencesStore::parseFile(bytes);
    if (!values)
        return;
    if (!values->is_object())
        __builtin_trap();
    for (auto it = values->begin(); it != values->end(); ++it) {
        if (!(it.value().is_string() || it.value().is_boolean() || it.value().is_number()))
            __builtin_trap();
    }
}

// The secure store's content once decrypted: a JSON object of texts, or refused.
void readSecureStore(const QByteArray& plain)
{
    if (const auto store = SecureFileStorage::parseContent(plain))
        (void)store->size();
}

// The stored login info, read back as the session loader does.
void readStoredUser(const QByteArray& text)
{
    try {
        (void)UserDetail::fromJson(JsonUtil::parse(QString::fromUtf8(text))).toString();
    } catch (const std::exception&) {
        // A record that cannot be read ends the restore; the caller handles it.
    }
}

// A stored shop selection, applied to a map that already holds a selection.
void readShopSelection(const QByteArray& text, bool sale)
{
    Json map = Json::object({{"setAreaId", 1}, {"shopId", 2}, {"setAreaName", "A"}, {"shopName", "S"}, {"other", true}});
    const Json before = map;
    const QString scope = sale ? QStringLiteral("sale") : QStringLiteral("item");
    if (!ZorvShopSelection::restoreFromText(map, QString::fromUtf8(text), scope)) {
        if (map != before)
            __builtin_trap();  // an unreadable selection leaves the map as it was
        return;
    }
    if (map.size() != before.size() || map["other"] != Json(true))
        __builtin_trap();  // only the selection's own keys change
    (void)JsonUtil::dump(map);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 5) {
    case 0:
        readPreferences(bytes);
        break;
    case 1:
        readSecureStore(bytes);
        break;
    case 2:
        readStoredUser(bytes);
        break;
    case 3:
        readShopSelection(bytes, true);
        break;
    default:
        readShopSelection(bytes, false);
        break;
    }
    return 0;
}
