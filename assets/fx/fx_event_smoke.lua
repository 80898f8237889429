-- Smoke from a candle gone wrong: a plume where the game puts it, until Velka puts it out.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_smoke_plume.lua",
  },
}
