#pragma once
#include "platform/Form.h"

class Custom : public platform::Form {
 public:
  Custom() : platform::Form("環境設定", 386, 204) {}
};

inline platform::FormRef<Custom> Custom;
