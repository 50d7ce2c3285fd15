#include "screens/Chardata.h"

Chardata::Chardata() : platform::Form("キャラデータ", 403, 444) {
  platform::FontSpec bold9{"ＭＳ Ｐゴシック", 9, true, false};
  for (int i = 0; i < 9; ++i) {
    Label10.Add(Frame3, 64, 16 + 16 * i, 65, 17).setFont(bold9);
    Label11.Add(Frame4, 64, 16 + 16 * i, 65, 17).setFont(bold9);
  }
  for (int i = 0; i < 3; ++i) {
    Label14.Add(Frame1, 48, 24 + 16 * i, 105, 17).setFont(bold9);
    Label15.Add(Frame5, 48, 24 + 16 * i, 105, 17).setFont(bold9);
  }
  for (int i = 0; i < 10; ++i) {
    int y = 48 + 24 * i;
    Label21.Add(Frame2, 8, y, 105, 17);
    Label23.Add(Frame2, 120, y, 41, 17);
    Label22.Add(Frame2, 160, y, 49, 17);
    Label24.Add(Frame6, 8, y, 105, 17);
    Label28.Add(Frame6, 120, y, 41, 17);
    Label27.Add(Frame6, 152, y, 57, 17);
  }
}
