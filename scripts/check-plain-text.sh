#!/usr/bin/env bash
# Refuses client code that could draw a user's or the service's text as markup. Every label is a
# toolkit::Label (plain text unless told otherwise), every tooltip goes through
# toolkit::setPlainToolTip, and the widgets that read markup by default are not used. Markup the
# client writes itself is allowed only in the files listed below, which escape the data they put
# in it (toHtmlEscaped). Exits 1 and lists every offending line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# Files that build their own markup, each reviewed for escaping.
own_markup='^app/widget/forms/ZorvTermsAgreementField\.cpp:'
# The one place a label or tooltip is made plain.
plain_home='^toolkit/Label\.(h|cpp):'

files=$(git ls-files -co --exclude-standard -- toolkit http app | grep -E '\.(h|cpp)$')
bad=$(
  {
    # A QLabel made directly, derived from, or initialised as a base: its text format is AutoText.
    grep -nHE '\bnew[[:space:]]+QLabel\b|public[[:space:]]+QLabel\b|using[[:space:]]+QLabel::QLabel|[:,][[:space:]]*QLabel[[:space:]]*\(|^[[:space:]]*QLabel[[:space:]]+[A-Za-z_]+[[:space:]]*[({]' $files \
      | grep -vE "$plain_home" | sed 's/$/  <- use toolkit::Label/' || true
    grep -nHE '(^|[^A-Za-z_])setToolTip[[:space:]]*\(' $files \
      | grep -vE "$plain_home" | sed 's/$/  <- use toolkit::setPlainToolTip/' || true
    grep -nHE 'Qt::(RichText|AutoText|MarkdownText)|setHtml[[:space:]]*\(|setMarkdown[[:space:]]*\(|\bQTextBrowser\b|\bQMessageBox\b|QToolTip::showText|QWhatsThis' $files \
      | grep -vE "$own_markup|$plain_home" | sed 's/$/  <- markup from data: escape it and list the file in this script/' || true
  }
)
if [[ -n "$bad" ]]; then
  printf '%s\n' "$bad"
  printf 'check-plain-text: %d line(s) could draw text as markup\n' "$(printf '%s\n' "$bad" | wc -l)"
  exit 1
fi
echo "check-plain-text: every label and tooltip shows its text as typed"
