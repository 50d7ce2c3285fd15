/*
 * Builds the about box with the icon picture, a large bold centred title, a bold version line and
 * a wrapping description, and wires OK to close the shared instance.
 */
#include "screens/Version.h"


#include "core/Pictures.h"


Version::Version() : platform::Form("ﾊﾞｰｼﾞｮﾝ情報", 278, 134, Border::FixedDialog) {
  picIcon.setPicture(LoadPicture(pictures::Icon));
  lblTitle.setFont({"ＭＳ Ｐゴシック", 14.25, true, false});
  lblTitle.setAlignment(platform::Align::Center);
  lblTitle.setTransparent(true);
  lblVersion.setFont({"ＭＳ Ｐゴシック", 9, true, false});
  lblDescription.setWordWrap(true);
  cmdOK.Click = [this] { cmdOK_Click(); };
  // OK answers both Enter and Esc.
  cmdOK.setDefault(true);
  cmdOK.setCancel(true);
}

// Unloading the shared instance, not only hiding it, closes the window.
void Version::cmdOK_Click() { ::Version.Unload(); }
