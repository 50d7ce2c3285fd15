#pragma once
// The name entry of a new game, shown modally by "始めから".
#include "platform/Form.h"

class InputName : public platform::Form {
 public:
  InputName() : platform::Form("名前の設定", 328, 153, Border::FixedDialog) {}
};

inline platform::FormRef<InputName> InputName;
