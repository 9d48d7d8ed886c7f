#pragma once

namespace Marrowlance {

// Amounts of several resources, keyed by resource. Events carry baskets by value; the entries and
// their bookkeeping come with the resource economy.
class ResourceBasket {};

} // namespace Marrowlance
