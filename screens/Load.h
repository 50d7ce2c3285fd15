#pragma once
#include "platform/Form.h"

class Load : public platform::Form {
 public:
  Load() : platform::Form("ファイルのロード", 242, 230, Border::FixedDialog) {}
};

inline platform::FormRef<Load> Load;
