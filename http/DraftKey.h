#pragma once

#include "http/HttpsClient.h"
#include "toolkit/Json.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QUuid>

#include <initializer_list>

// The Idempotency-Key of one draft (a document, a form) that a screen saves. A key names one
// content: every send of the same body carries the same key, so a send whose outcome was unknown
// can be repeated without a second copy being stored, while a body edited after a send goes out
// under a key of its own, so the service never answers it with what it kept for the old body.
// A screen that stays open after a save starts a new draft with `renew`.
//
// A draft that makes a new record (a document, a supplier, a goods item) is held to one key once
// a send of it may have been stored without the client learning so (`hold`): an edited body then
// goes out under that send's key too, so the service stores it if the first send never arrived,
// and refuses it if the first did, rather than storing a second record of the same draft. A draft
// that changes a record it names needs no hold: a changed body under a key of its own only changes
// that record again.
class DraftKey {
public:
    // The key of sending `body` in this draft: the same for the same body, another for another.
    // `moments` names the members, at any depth, that hold the time of the send itself rather
    // than anything the user entered: they are no part of the content the key names.
    QString key(const Json& body, std::initializer_list<const char*> moments = {})
    {
        if (!m_heldKey.isEmpty())
            return m_heldKey;
        m_lastKey = contentKey(body, moments);
        return m_lastKey;
    }
    // The last send of this new record's draft may have been stored: every later send of the
    // draft goes under its key, whatever the content, until `renew`.
    void hold()
    {
        if (m_heldKey.isEmpty())
            m_heldKey = m_lastKey;
    }
    bool isHeld() const { return !m_heldKey.isEmpty(); }
    // After a failed send: the service refused the held key with this content, so the send it was
    // held for was stored and this content was not. Any later send would be refused alike (the
    // same key) or make a second record (a new one): the draft sends nothing more until `renew`.
    void spendIfRefused(const Json& answer)
    {
        if (isHeld() && HttpsClient::isKeyRefusal(answer))
            m_spent = true;
    }
    bool isSpent() const { return m_spent; }
    // The body to send for `body`, which holds the time of its send in `moments`: for the
    // content sent last, the very body sent then, time and all, so that the service meets the
    // request it already answered again; another content goes as given.
    Json repeatOf(const Json& body, std::initializer_list<const char*> moments)
    {
        const QString content = contentKey(body, moments);
        if (content != m_lastContent || m_lastBody.is_null()) {
            m_lastContent = content;
            m_lastBody = body;
        }
        return m_lastBody;
    }
    // The key of a request whose content the draft fixes once and for all (a delete of its
    // record, a cancel of its order): the same for every send while the draft lives.
    QString key() { return draft().toString(QUuid::WithoutBraces); }
    void renew()
    {
        m_draft = QUuid();
        m_lastKey.clear();
        m_heldKey.clear();
        m_lastContent.clear();
        m_lastBody = Json();
        m_spent = false;
    }
    // The key of one part of the draft sent on its own (a photo uploaded before the draft is
    // saved): the same for the same content while the draft lives, so sending the part again
    // stores no second copy, and another for other content.
    QString partKey(const QByteArray& content) { return derived('p', content); }

private:
    QString contentKey(const Json& body, std::initializer_list<const char*> moments)
    {
        return derived('b', JsonUtil::dump(moments.size() == 0 ? body : without(body, moments)));
    }
    static Json without(const Json& value, std::initializer_list<const char*> names)
    {
        if (value.is_array()) {
            Json out = Json::array();
            for (const Json& item : value)
                out.push_back(without(item, names));
            return out;
        }
        if (!value.is_object())
            return value;
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool moment = false;
            for (const char* name : names)
                moment = moment || it.key() == name;
            if (!moment)
                out[it.key()] = without(it.value(), names);
        }
        return out;
    }
    const QUuid& draft()
    {
        if (m_draft.isNull())
            m_draft = QUuid::createUuid();
        return m_draft;
    }
    // A name-based key under the draft's random one: unguessable, and tied to the content by
    // its hash, with the kind of content first so a part never shares a body's key.
    QString derived(char kind, const QByteArray& content)
    {
        QByteArray named(1, kind);
        named += QCryptographicHash::hash(content, QCryptographicHash::Sha256);
        return QUuid::createUuidV5(draft(), named).toString(QUuid::WithoutBraces);
    }

    QUuid m_draft;
    QString m_lastKey;   // the key `key(body)` gave last
    QString m_heldKey;   // set by `hold`: the key of every later send of the draft
    QString m_lastContent;  // the content key of what `repeatOf` gave last
    Json m_lastBody;
    bool m_spent = false;  // set by `spendIfRefused`
};
