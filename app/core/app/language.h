#pragma once

namespace zemlora {

// The language the program's texts are shown in.
enum class Language { English, Hindi };

}  // namespace zemlora
