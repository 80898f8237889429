-- A gust on the terrace: napkins flutter away where the game puts it, until Velka catches
-- them.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_wind.lua",
  },
}
