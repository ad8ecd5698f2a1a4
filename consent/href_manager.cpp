/*
 * Opens the URL listed for a link's name when that link is tapped in the label. start() finds the
 * label and subscribes, on_disable() unsubscribes and on_enable() subscribes again; a non-zero
 * listener_ marks a subscription as held.
 */
#include "consent/href_manager.h"

#include "platform/app.h"
#include "platform/rich_text.h"

namespace mf {

void HrefManager::start() {
  label_ = Handle<RichTextLabel>(get<RichTextLabel>());
  attach();
}

// Attaching again when shown keeps the links working after the label was hidden and shown.
void HrefManager::on_enable() {
  // Before start() has run, label_ is not set yet, and start() attaches by itself.
  if (started()) attach();
}

void HrefManager::on_disable() {
  if (RichTextLabel* label = label_.get(); label && listener_) label->on_link_click.remove_listener(listener_);
  listener_ = 0;
}

void HrefManager::attach() {
  RichTextLabel* label = label_.get();
  if (!label || listener_) return;
  listener_ = label->on_link_click.add_listener([this](const std::string& name) { on_href_click(name); });
}

void HrefManager::on_href_click(const std::string& href_name) {
  for (const HyperLinkDetails& link : hyperlink_details)
    if (link.hyperlink_name == href_name) {
      App::open_url(link.hyperlink_url);
      return;
    }
}

}  // namespace mf
