// What drawing fading particles costs on the game's path: a particle system's layer of 400 of
// the game's sparkles (a 32 x 32 texture from the game's package) at spread places and
// fractions of a pixel, each with its own fading alpha, drawn by TParticleSystem::Draw (its
// vertices, then one indexed triangle list through the platform into the software device, in
// the 2-D state the game draws in: bilinear, modulated by the colour, blended by its alpha) over
// an 800 x 600 frame. Against SDL2's software renderer (RenderCopyF with colour and alpha
// modulation; it samples nearest, so it does less) and, when pixman is there, pixman's bilinear
// OVER through a solid mask (the same work; the masks, one per alpha, are made before the
// timing). Each pair runs in interleaved rounds and prints the ratio (engine over reference).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/BenchPlatform.h"
#include "bench/support/Interleaved.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/media/TLuaParticleSystem.h"
#include "tvlib/render/ImageLoader.h"
#ifdef TV_BENCH_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int32_t kW = 800, kH = 600, kSide = 32, kParticles = 400;

// The game's sparkle, as ARGB.
std::vector<uint32_t> ParticleTexels() {
  std::ifstream file(TV_SPARKLE_PNG, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  size_t at = 0;
  TDecodedImage image;
  if (!DecodePng(MemoryByteSource(bytes.data(), bytes.size(), &at), false, nullptr, &image) ||
      image.width != kSide || image.height != kSide) {
    std::fprintf(stderr, "cannot read %s as a %d-pixel square\n", TV_SPARKLE_PNG, kSide);
    std::exit(1);
  }
  std::vector<uint32_t> px(size_t(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    std::memcpy(&px[size_t(y) * kSide], &image.pixels[size_t(y) * image.side * 4], kSide * 4);
  return px;
}

// Where each particle's texture lands (its top-left corner) and its alpha.
struct TPlace {
  float x, y;
  uint8_t alpha;
};

std::vector<TPlace> Places() {
  std::vector<TPlace> places;
  TRandom r(4);
  for (int i = 0; i < kParticles; ++i)
    places.push_back({float(r.Next() % (kW - kSide - 2)) + float(r.Next() % 100) / 100.0f,
                      float(r.Next() % (kH - kSide - 2)) + float(r.Next() % 100) / 100.0f,
                      uint8_t(40 + r.Next() % 200)});
  return places;
}

// The game's particle system with its package's sparkle, its particles at the places, in a
// frame open for 2-D drawing.
struct TEngineParticles : TBenchPlatform {
  TLuaParticleSystem system;

  explicit TEngineParticles(const std::vector<TPlace>& places) {
    std::filesystem::create_symlink(std::string(TV_GAME_DIR) + "/assets/festravask.tvp",
                                    dir / "assets/festravask.tvp");
    Start(true);
    if (!system.Load("function Init() SetNumParticles(400) SetTexture('fx/sparkle') "
                     "SetBlendMode(kBlendNormal, 0) end") ||
        system.GetParticleSize().x != kSide) {
      std::fprintf(stderr, "the sparkle effect does not load\n");
      std::exit(1);
    }
    system.CreateParticles(kParticles);
    // A quad is drawn centred on its particle, half a pixel up and left.
    const auto particles = system.GetLayerParticles(0);
    for (size_t i = 0; i < places.size(); ++i) {
      particles[i]->position = TVec3(places[i].x + kSide / 2, places[i].y + kSide / 2, 0);
      particles[i]->colour = TColor32(uint32_t(places[i].alpha) << 24 | 0xFFFFFF);
    }
    BeginFrame();
  }
  ~TEngineParticles() { EndFrame(); }
  void Draw() { system.Draw(TVec2(0, 0)); }
};

void BM_FadingParticlesAgainstSdl2(benchmark::State& state) {
  const std::vector<TPlace> places = Places();
  TEngineParticles engine(places);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  std::vector<uint32_t> px = ParticleTexels();
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSide, kSide, 32, kSide * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  CompareInterleaved(
      state, [&] { engine.Draw(); },
      [&] {
        for (const TPlace& p : places) {
          SDL_SetTextureAlphaMod(texture, p.alpha);
          const SDL_FRect to{p.x, p.y, float(kSide), float(kSide)};
          SDL_RenderCopyF(renderer, texture, nullptr, &to);
        }
        benchmark::DoNotOptimize(frame->pixels);
      });
  state.counters["ns_per_particle_pixel"] =
      state.counters["engine_us"] * 1000.0 / (double(kParticles) * kSide * kSide);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(image);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_FadingParticlesAgainstSdl2)->Unit(benchmark::kMicrosecond);

#ifdef TV_BENCH_PIXMAN
void BM_FadingParticlesAgainstPixman(benchmark::State& state) {
  const std::vector<TPlace> places = Places();
  TEngineParticles engine(places);
  std::vector<uint32_t> frame(size_t(kW) * kH, 0xFF202830);
  std::vector<uint32_t> px = ParticleTexels();
  // pixman wants premultiplied colour.
  for (uint32_t& p : px) {
    const uint32_t a = p >> 24;
    uint32_t out = a << 24;
    for (int s = 0; s < 24; s += 8) out |= (((p >> s) & 255) * a + 127) / 255 << s;
    p = out;
  }
  pixman_image_t* dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, frame.data(), kW * 4);
  pixman_image_t* source =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, px.data(), kSide * 4);
  pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  std::vector<pixman_image_t*> masks(256);
  for (int alpha = 0; alpha < 256; ++alpha) {
    const uint16_t a = uint16_t(alpha * 257);
    const pixman_color_t fade{a, a, a, a};
    masks[size_t(alpha)] = pixman_image_create_solid_fill(&fade);
  }
  CompareInterleaved(
      state, [&] { engine.Draw(); },
      [&] {
        for (const TPlace& p : places) {
          const int ix = int(p.x), iy = int(p.y);
          pixman_transform_t t;
          pixman_transform_init_translate(&t, pixman_double_to_fixed(ix - p.x),
                                          pixman_double_to_fixed(iy - p.y));
          pixman_image_set_transform(source, &t);
          pixman_image_composite32(PIXMAN_OP_OVER, source, masks[p.alpha], dest, 0, 0, 0, 0, ix, iy,
                                   kSide + 1, kSide + 1);
        }
        benchmark::DoNotOptimize(frame.data());
      });
  for (pixman_image_t* mask : masks) pixman_image_unref(mask);
  pixman_image_unref(source);
  pixman_image_unref(dest);
}
BENCHMARK(BM_FadingParticlesAgainstPixman)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
