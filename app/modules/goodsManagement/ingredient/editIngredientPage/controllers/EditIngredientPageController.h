#pragma once

#include "modules/goodsManagement/CatalogueEditorController.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <optional>
#include <vector>

// "/edit-ingredient-page": creates a modifier group (no argument) or changes or deletes the group
// whose list entry it is given. A group has a name, whether it is for sale in the current shop,
// and one or more options with a name and a price. It closes itself after a successful save or
// delete; a refused or failed one keeps the user's input without a message, as does a group that
// does not load.
class EditIngredientPageController : public CatalogueEditorController {
    Q_OBJECT
public:
    // The save action lets a tap through only this long after the application's last guarded tap.
    static constexpr int saveTapWindowMs = 1500;

    explicit EditIngredientPageController(QObject* parent = nullptr);

    RxBool isAvailable {true};
    Json batchMap = Json::object();  // the loaded group, every key of the answer
    // The option maps {batchingId, id, name, orderNum, price, shape, showType, color, picUrl}.
    // Typing writes into them without a rebuild; `optionRows` changes when an option is added or
    // removed or the group is loaded, and the rows are built again.
    std::vector<Json> optionList;
    RxInt optionRows {0};

    void onInit() override;
    Future<Done> getDBData();

    // The save action (1500 ms guard): addBatch or modifyBatch.
    void save();
    Future<Done> addBatch();
    Future<Done> modifyBatch();
    Future<Done> deleteBatch();
    // The delete button: a confirmation that a tap outside does not close, then deleteBatch.
    void askDelete();

    // The add icon (200 ms guard): a blank option numbered one above the greatest number.
    void addOption();
    // Removes an option unless it is the only one.
    void removeOption(int row);
    void setOptionName(int row, const QString& name);
    void setOptionPrice(int row, const QString& price);
    // Why an option's name or price field refused part of what was typed, as long as the user has
    // not changed it since; empty when nothing was. The rows are built anew (an option added or
    // removed, another window size), and a new field takes the mark over, so Save still holds.
    void setOptionTypingRefused(int row, bool price, const QString& reason);
    QString optionTypingRefused(int row, bool price) const;
    // The text a price field shows for an option's price (a text as typed, or a number).
    static QString priceText(const Json& price);
    static Json blankOption();

signals:
    // The add icon added an option (its row is built): the view puts the focus in its name.
    void optionAdded();
    // The save stopped at an option's name or price (`price`), with `reason` as its toast: the
    // view gives that field the focus and the reason as its description.
    void optionRefused(int row, bool price, const QString& reason);

protected:
    Json entries() const override;

private:
    struct OptionRefusals {
        QString name;
        QString price;
    };
    std::vector<OptionRefusals> optionRefusals;  // by row, as far as any was refused

    Future<Done> send(const QString& path, const char* operation);
    // Checks and prepares the options in order; false when one stops the save (after its toast; a
    // price from the service that is no number only goes to the debug log).
    bool prepareOptions(const char* operation);
    // The toast of a refused option, and the field it names.
    void refuseOption(int row, bool price, const QString& reason);
};
