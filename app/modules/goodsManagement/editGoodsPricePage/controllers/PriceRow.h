#pragma once

#include "model/goodsMModel/GoodsPriceItem.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"


// One price row as the editor holds it: the record, and the text and focus of each field that
// edits it. A page rebuild (resize, language) binds new fields to the same texts and focus, so
// typing goes on where it was. Notifying the row tells the fields that show it to update their
// marker, fold state or visibility in place.
class PriceRow : public RxNotifier {
    Q_OBJECT
public:
    explicit PriceRow(GoodsPriceItem record) : item(std::move(record))
    {
        priceText.setText(item.price_str);
        startText.setText(item.b_num_str);
        endText.setText(item.e_num_str);
    }

    GoodsPriceItem item;
    toolkit::TextEditingController priceText;
    toolkit::TextEditingController startText;
    toolkit::TextEditingController endText;  // shown read-only
    toolkit::FocusNode priceFocus;
    toolkit::FocusNode startFocus;

    // The texts change here only, so that the record and the fields agree; a field that already
    // shows the text keeps its caret.
    void setPrice(const QString& text)
    {
        item.price_str = text;
        if (priceText.text() != text)
            priceText.setText(text);
    }
    void setStart(const QString& text)
    {
        item.b_num_str = text;
        if (startText.text() != text)
            startText.setText(text);
    }
    void setEnd(const QString& text)
    {
        item.e_num_str = text;
        if (endText.text() != text)
            endText.setText(text);
    }
};
