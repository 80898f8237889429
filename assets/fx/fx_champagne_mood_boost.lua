-- A mood boost: champagne bubbles fizz up from the champagne table and a toast rings out.
sfx_list = {
  {
    type = "particles",
    position = { x = 50, y = 430 },
    particles_script = "fx/pfx_bubbles.lua",
  },
  {
    type = "particles",
    position = { x = 400, y = 300 },
    particles_script = "fx/pfx_bubbles.lua",
  },
  {
    type = "sprite",
    position = { x = 50, y = 400 },
    texture_name = "images/food/champagneglass",
    duration = 1.5,
    fadeout_point = 0.6,
    start_scale = 1.0,
    end_scale = 2.0,
  },
  {
    type = "text",
    text = "fxChampagne",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 40,
    color = { r = 0.91, g = 0.71, b = 0.3 },
    outline = 3,
    outlineColor = { r = 0.29, g = 0.2, b = 0.16 },
    position = { x = 120, y = 380 },
    duration = 2,
    fadeout_point = 0.6,
    start_scale = 0.8,
    end_scale = 1.2,
  },
  {
    type = "sound",
    sound_name = "assets/audio/sfx/bonus_points.ogg",
    duration = 1,
  },
}
