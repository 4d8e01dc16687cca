#pragma once

#include <string>
#include <string_view>

// The service's hosts as the public lineup data and the lineup images know them: two site origins,
// each with its "www." form, and the media hosts, all of them deployment values.
namespace kavrion::mini_public_data {

// "https://" and the host, default port.
std::string const& primary_site_origin();
std::string const& secondary_site_origin();
// The primary media host's: serves the image-processing queries of the lineup images.
std::string const& media_origin();

// The two site hosts and their "www." forms.
bool is_site_host(std::string_view host);
// The primary and the legacy media host, and the partner's media host.
bool is_media_host(std::string_view host);

}
