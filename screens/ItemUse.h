#pragma once
#include "platform/Form.h"

class ItemUse : public platform::Form {
 public:
  ItemUse() : platform::Form("使う", 232, 277) {}
};

inline platform::FormRef<ItemUse> ItemUse;
