/*
 * Translates goods ids to product ids through a map that each load replaces, falling back to the
 * goods id itself.
 */
#include "config/json/GoodsConfig.h"

#include "config/tables/ConfigConvert.h"
#include "engine/base/Log.h"

GoodsConfig& GoodsConfig::Instance() {
    static GoodsConfig instance;
    return instance;
}

void GoodsConfig::_Parse(Kind kind, const ConfigJson* document) {
    goodsMap.reset();
    if (document && kind == Kind::TextMap) {
        goodsMap.emplace();
        for (const auto& [goods, product] : document->items())
            (*goodsMap)[goods] = ConfigConvert::ToText(product);
    }
    // Set even when no map was built; GetProductId then logs and returns the goods id.
    Enabled = true;
}

std::string GoodsConfig::GetProductId(const std::string& goodsId) const {
    if (goodsMap) {
        auto it = goodsMap->find(goodsId);
        // A listed id with a blank product is not logged.
        if (it != goodsMap->end()) return it->second && !it->second->empty() ? *it->second : goodsId;
    }
    engine::Log::Error("找不到商品id:" + goodsId);
    return goodsId;
}
