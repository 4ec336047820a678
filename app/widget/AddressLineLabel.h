#pragma once

#include "toolkit/FittedTextLabel.h"

#include <QString>

// An address (an e-mail, a login name) on one line: it never wraps, and when it is wider than its
// box its middle gives way to "…", so that both the mailbox and the domain stay in sight. It reads
// left to right in every language, at the start edge of its layout direction. Its accessible name
// is the whole address; so is its tooltip, but only while the address is cut.
class AddressLineLabel : public toolkit::FittedTextLabel {
    Q_OBJECT
public:
    explicit AddressLineLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setFullText(const QString& text);
    // Whether the address is shown cut.
    bool isCut() const { return m_cut; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void refit() override;

private:
    bool m_cut = false;
};
