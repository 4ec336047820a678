#pragma once

#include "http/DraftKey.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class HomeController;

// One SKU of goods being edited; amounts travel as the texts of their fields.
struct GoodsSkuRow {
    Json id;  // the SKU's id as the service sent it
    QString sku;
    QString name;
    QString barCode;
    QString minNum;
    QString stockNum;
    QString price;
    QString cost;
    int isChecked = 0;  // 1: for sale in the current shop
    // The amounts as the service sent them: a field the user cannot edit sends its value back so.
    Json sentPrice;
    Json sentCost;
    Json sentStock;
    bool operator==(const GoodsSkuRow&) const = default;
};

// "/edit-goods-page": creates goods (no argument) or edits the goods of a list row (the row's map
// as argument). Loads the categories, taxes, modifier groups and discounts (and the goods'
// detail when editing) before the form shows; saves the goods with their SKUs, picture and links.
class EditGoodsPageController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit EditGoodsPageController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    RxInt unit {1};
    RxInt showType {1};
    RxBool isSall {true};
    RxBool isStock {true};
    toolkit::TextEditingController nameController;
    toolkit::TextEditingController priceController;
    toolkit::TextEditingController costController;
    toolkit::TextEditingController skuController;
    toolkit::TextEditingController barCodeController;
    toolkit::TextEditingController minNumController;
    toolkit::TextEditingController stockNumController;
    toolkit::TextEditingController memoController;
    // The rows and the link lists are edited in place by their fields and switches, which show
    // their own state; the revision rises when they are loaded anew and the sections rebuild.
    std::vector<GoodsSkuRow> skuRows;
    Json typeList = Json::array();      // [{id, name}], "无分类2" first
    Json batchingList = Json::array();  // the service's groups + isChecked, goods_batching_id
    Json taxList = Json::array();       // the service's taxes + isChecked, goods_tax_id
    Json discountList = Json::array();  // the service's discounts + isChecked, setDiscountId
    RxInt revision {0};
    QList<QColor> colorList;
    Rx<QString> picUrl;
    RxInt colorIndex {0};
    RxInt goodsTypeId {0};
    std::optional<Json> goodsData;
    RxBool isLoading {true};
    // Every load succeeded: only then may the goods be saved, so that an update never drops
    // links that failed to load.
    RxBool loaded {false};
    RxBool busy {false};

    void onInit() override;
    Future<bool> initData();
    Future<bool> getType();
    Future<bool> getData();
    Future<bool> getTaxList();
    Future<bool> getBatchingList();
    Future<bool> getDiscountList();
    void getMaxSku();
    Future<bool> getGoodsData();

    bool isEditing() const { return argument.has_value(); }
    // Goods edited through their SKU rows (type 2); new goods are always single.
    bool hasVariants() const;
    long long goodsType() const;
    // Which amounts the user may change. Edited goods keep their price (the price editor sets
    // it), unless single goods came without any SKU to take it from; goods of type 3 keep their
    // cost; the stock is never edited here. What cannot be edited is neither checked nor
    // changed by a save: it goes back as the service gave it.
    bool priceEditable() const;
    bool costEditable() const;

    // The save action: checks, then uploads a new picture once and saves.
    void checkGoodsData();
    // Where the save's check stopped: a field of single goods, or the entry `key` (as
    // setRowText names it) of variant `row`; neither for the picture.
    struct RefusedEntry {
        const toolkit::TextEditingController* field = nullptr;
        int row = -1;
        QString key;
        bool picture = false;  // the picture display has no picture yet
    };
    // The failed check's message, empty when the form may be saved; `refused` learns where.
    QString checkMessage(RefusedEntry* refused = nullptr);
    Json buildBody() const;
    void takePic(bool camera);
    Future<bool> uploadPic(Json body);
    Future<bool> uploadGoodsData(const Json& body);
    Future<bool> deleteGoods();

    void setRowText(int row, const QString& key, const QString& text);
    void setRowChecked(int row, bool on);
    void setSingleForSale(bool on);
    void setLinkChecked(Json& list, int index, bool on);

    std::optional<Json> argument;

    // The Idempotency-Key of what this screen saves, kept for every send of it; the picked
    // picture's and the delete's keep theirs the same way (a new picture gets a new one).
    DraftKey saveKey;
    DraftKey pictureKey;
    DraftKey deleteKey;

signals:
    // The save's check stopped at the entry `key` of variant `row` with `reason` as its toast:
    // the form gives that field the focus and the reason as its description.
    void variantRefused(int row, const QString& key, const QString& reason);
    // The save's check stopped at the missing picture: the form gives the button that picks one
    // the focus and the reason as its description.
    void pictureRefused(const QString& reason);

private:
    Json goodsIdValue() const;
    QString shownPicture() const;
    Json shopIdValue() const;
    Json tenantValue() const;
    Future<bool> loadLinks(const char* path, Json& list, const char* linkKey);

    QString m_pickedPicture;  // the scaled copy of the picture the user picked here, if any
    QString m_serverPicUrl;  // the goods' picture on the server, from the detail or the last upload
    int m_route = 0;         // the route instance this editor belongs to
};
