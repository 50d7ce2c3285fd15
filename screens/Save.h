#pragma once
#include "platform/Form.h"

class Save : public platform::Form {
 public:
  Save() : platform::Form("ファイルのセーブ", 241, 228, Border::FixedDialog) {}
};

inline platform::FormRef<Save> Save;
