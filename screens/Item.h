#pragma once
#include "platform/Form.h"

class Item : public platform::Form {
 public:
  Item() : platform::Form("アイテム", 263, 165) {}
};

inline platform::FormRef<Item> Item;
