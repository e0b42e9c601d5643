#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "config/json/JsonConfigBase.h"

// The product configuration of the running package: goods ids of the game to product ids of the
// payment channel. Loaded as a map from text to text.
class GoodsConfig : public JsonConfigBase {
  public:
    // Whether purchases translate goods ids; set by every load, cleared by the resource update
    // when the package has no product configuration.
    static inline bool Enabled = false;

    // The shared instance, made empty on first use.
    static GoodsConfig& Instance();

    // The product id of a goods id; the goods id itself when the product id is none or empty, or
    // (logged "找不到商品id:" and the goods id) when the map does not hold it.
    std::string GetProductId(const std::string& goodsId) const;

  protected:
    void _Parse(Kind kind, const ConfigJson* document) override;

  private:
    std::optional<std::unordered_map<std::string, std::optional<std::string>>> goodsMap;
};
