#pragma once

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

private:
    QString m_key;
};
