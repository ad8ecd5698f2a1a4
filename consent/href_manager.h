#pragma once
// Makes the links of a rich-text label tappable: the label (a RichTextLabel on the same object)
// raises a link's name, and the first entry of hyperlink_details with exactly that name
// (case-sensitive) has its URL opened. A name with no entry does nothing.

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace mf {

class RichTextLabel;

struct HyperLinkDetails {
  std::string hyperlink_name;  // the name in the label's <a href=NAME>
  std::string hyperlink_url;
};

class HrefManager : public Component {
 public:
  std::vector<HyperLinkDetails> hyperlink_details;

  void on_href_click(const std::string& href_name);

  void start() override;
  void on_enable() override;
  void on_disable() override;

 private:
  void attach();
  Handle<RichTextLabel> label_;
  UiEvent<const std::string&>::Id listener_ = 0;
};

}  // namespace mf
