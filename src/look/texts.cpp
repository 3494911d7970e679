#include "look/texts.h"

#include "look/build_settings.h"

namespace gomoku::texts {

std::string AboutText() {
  return std::string("五子棋游戏 \n版本 ") + GOMOKU_VERSION + "\ne-mail:" + GOMOKU_CONTACT_EMAIL;
}

std::string WebLinkAddress() { return std::string(GOMOKU_WEB_SITE) + "/?a=zudade"; }

}  // namespace gomoku::texts
