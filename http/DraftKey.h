#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QUuid>

// The Idempotency-Key of one draft (a document, a form) that a screen saves: made at its first
// send and kept for every later send of the same draft, so that a send whose outcome was unknown
// can be repeated without a second copy being stored. A screen that stays open after a save
// starts a new draft with `renew`.
class DraftKey {
public:
    QString key()
    {
        if (m_key.isEmpty())
            m_key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return m_key;
    }
    void renew() { m_key.clear(); }
    // The key of one part of the draft sent on its own (a photo uploaded before the draft is
    // saved): the same for the same content while the draft keeps its key, so sending the part
    // again stores no second copy, and another for other content.
    QString partKey(const QByteArray& content)
    {
        const QUuid draft(key());
        return QUuid::createUuidV5(draft, QCryptographicHash::hash(content, QCryptographicHash::Sha256))
            .toString(QUuid::WithoutBraces);
    }

private:
    QString m_key;
};
