#pragma once

#include "http/DraftKey.h"
#include "toolkit/Json.h"

#include <QString>

// The success test of a raw answer, and the failure text and toast of the inventory screens.
// Accepts any value (null, a list, a map) and never fails.
class ZorvRequestResult {
public:
    // A map whose "code" is the number 200 (200.0 too; the text "200" is not).
    static bool isOk(const Json& answer);
    // The result-code table's text (or the answer's msg), a blank, "错误码" translated, a colon
    // and the code; a missing, unreadable or 200 code shows as -1.
    static QString failureMessage(const Json& answer);
    static void toastFailure(const Json& answer);
    // For a screen that answers a refused save or delete with silence: only what the user must
    // still be told, that the save may have gone through or that its earlier version was kept,
    // shows (as `toastFailure` shows it); any other failure shows nothing. True when it showed.
    static bool noticeUnsettledSave(const Json& answer);
    // The same text with the code as the answer carries it: a code-200 answer that lacks what
    // the screen needs shows the service's msg and 200.
    static QString failureMessageAsSent(const Json& answer);
    // A draft the service refused after its first version was stored (`DraftKey::isSpent`):
    // says so again and gives true, and the editor sends nothing; false for any other draft.
    static bool refusesSpentDraft(const DraftKey& key);

private:
    static QString failureText(const Json& answer, long long code);
};
