#pragma once

#include "http/DraftKey.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QString>

#include <functional>
#include <optional>

class HomeController;

// What the catalogue's small editors (category, modifier group) share: the session holder, the
// route argument that puts them in edit mode, the name field, the busy flag of their one request at a time, the
// ending of a save or delete, the query-only delete and its confirmation.
class CatalogueEditorController : public toolkit::Controller {
    Q_OBJECT
public:
    using toolkit::Controller::Controller;

    static constexpr int maxNameLength = 50;

    HomeController* homeController = nullptr;
    toolkit::TextEditingController nameController;  // the name field's text
    RxBool isBusy {false};
    std::optional<Json> argument;  // the list entry of the edited item; none in create mode

    bool isEditing() const { return argument.has_value(); }
    // Finds the session holder and reads the route argument.
    void onInit() override;
    // Whether the form differs from the one the editor opened with (or loaded): a key that
    // closes the editor without asking must not drop it.
    bool hasUnsavedEntries() const { return entries() != m_opened; }

protected:
    // Everything the user can change in the form, as one value to compare.
    virtual Json entries() const;
    // The form as it stands is the one opened: after the editor fills it from its argument or load.
    void markOpened() { m_opened = entries(); }
    // The start of a save: nothing while a request runs; otherwise busy, and the name field
    // trimmed (it shows the trimmed name from now on). An empty name shows `emptyNameToast`,
    // which the name field takes with the focus, and ends the save. Returns the name to send.
    std::optional<QString> beginSave(const QString& emptyNameToast);
    // A save stopped before anything was sent.
    Future<Done> notSent();
    // A save or delete that was sent: a success closes the editor, anything else keeps the input
    // without a message (`CatalogueRequests::closeOrStay`); the busy flag ends either way.
    Future<Done> finish(Future<Json> request);
    // Sends the save: `body` with the name and the tenant after its own fields, under the save key.
    Future<Done> postSave(const QString& path, Json body, const QString& name);
    // A delete as a POST whose one query parameter `key` names `id`, without a body (edit mode,
    // not while busy).
    Future<Done> deleteBy(const QString& path, const char* key, const Json& id);
    // The delete confirmation, which a tap outside does not close; `confirmed` runs on "删除5"
    // while the editor lives.
    void confirmDelete(const QString& title, const QString& content, std::function<void()> confirmed);
    // The Idempotency-Key of what this screen saves, kept for every send of it; the delete's
    // likewise.
    DraftKey saveKey;
    DraftKey deleteKey;

private:
    Json m_opened;
};
