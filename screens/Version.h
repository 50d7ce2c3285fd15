#pragma once
#include "platform/Form.h"

class Version : public platform::Form {
 public:
  Version() : platform::Form("ﾊﾞｰｼﾞｮﾝ情報", 278, 134, Border::FixedDialog) {}
};

inline platform::FormRef<Version> Version;
