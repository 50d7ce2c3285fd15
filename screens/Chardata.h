#pragma once
#include "platform/Form.h"

class Chardata : public platform::Form {
 public:
  Chardata() : platform::Form("キャラデータ", 403, 444) {}
};

inline platform::FormRef<Chardata> Chardata;
