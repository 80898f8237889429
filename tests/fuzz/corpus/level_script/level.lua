levelSetting = { map = 2, level = 3, mode = "story", totalTime = 180000, requestAppearTime = 700, tutorial = { 1, 2 }, introBG = "images/intro/intro2", passScore = 2400, highScore = 3600 }
basicSetting = { waitressSpeed1 = 120, waitressSpeed2 = 150, waitressSpeed3 = 180, velkaSpeed1 = 200 }
numServers = 2
