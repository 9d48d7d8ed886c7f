local s = [[long
string]] for i = 1, 10 do s = s .. i end return #s
