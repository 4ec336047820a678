#pragma once

#include "toolkit/Label.h"

#include <QString>

namespace toolkit {

// The common part of the labels that show as much of a text of their own as fits their box: they
// hold the whole text and work out what they show again whenever their width, font or layout
// direction changes. A label of this kind shows its text through setFullText(), never setText().
class FittedTextLabel : public Label {
    Q_OBJECT
public:
    QString fullText() const { return m_full; }

protected:
    explicit FittedTextLabel(const QString& text, QWidget* parent = nullptr);

    void setHeldText(const QString& text) { m_full = text; }
    // Shows what of fullText() fits the box as it is now.
    virtual void refit() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_full;
};

}  // namespace toolkit
