/*
 * Passes a control's link on to the platform's URL opener.
 */
#include "consent/games_link.h"

#include "platform/app.h"

namespace mf {

void GamesLink::open_link(const std::string& link) { App::open_url(link); }

}  // namespace mf
